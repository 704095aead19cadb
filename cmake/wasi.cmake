# Builds the program for the browser: WebAssembly with the WASI system
# interface, by Debian's clang-19 and wasm-ld-19 against wasi-libc and
# libc++ for wasm32 (the packages of the web stage in tools/packages), with
# WebAssembly's own exceptions.  What it builds runs under node (web/run.mjs),
# and the page (web/) runs it in a browser.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# CMake knows no WASI of its own before 3.27: Platform/WASI.cmake is here.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(ZERVALON_WASM_TARGET wasm32-wasi)
find_program(ZERVALON_WASM_CC clang-19 REQUIRED)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET ${ZERVALON_WASM_TARGET})
find_program(CMAKE_AR llvm-ar-19 REQUIRED)
find_program(CMAKE_RANLIB llvm-ranlib-19 REQUIRED)

# Exceptions as the program uses them everywhere else; the C libraries'
# signal calls from wasi-libc's emulation (a program alone in a page has
# nobody to signal it); std::from_chars for double, which this libc++ lacks
# (wasi-from-chars.h).
set(CMAKE_CXX_FLAGS_INIT
    "-fwasm-exceptions -D_WASI_EMULATED_SIGNAL -include ${CMAKE_CURRENT_LIST_DIR}/wasi-from-chars.h")
# The dialog holds two 64 KiB buffers on the stack, and the digits mode's
# MPFR more; WebAssembly's default of 64 KiB is far too small.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fwasm-exceptions -Wl,-z,stack-size=8388608 -Wl,--strip-all -lwasi-emulated-signal")
set(CMAKE_EXECUTABLE_SUFFIX .wasm)

# Headers and libraries from the target's tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests run the programs under node, as a page would run them.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(ZERVALON_NODE node)
  if(ZERVALON_NODE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${ZERVALON_NODE} --no-warnings
        ${CMAKE_CURRENT_LIST_DIR}/../web/run.mjs)
  endif()
endif()

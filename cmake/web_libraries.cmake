# What the browser's program links beyond Debian's packages, built once
# for a machine (cached_build.cmake): the exception runtime (web-runtime.sh,
# seconds), found by the link before Debian's libc++abi that has none, and
# GMP and MPFR (web-libraries.sh, some minutes) as the static imported
# targets GMP::gmp and MPFR::mpfr.
include(${CMAKE_CURRENT_LIST_DIR}/cached_build.cmake)
set(compiler "${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_VERSION}")

zervalon_cached_build(NAME web-runtime
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/web-runtime.sh
  WHAT "the C++ exception runtime for WebAssembly" KEY "${compiler}"
  ARGS ${CMAKE_CXX_COMPILER} ${CMAKE_AR} RESULT runtime)
link_directories(BEFORE ${runtime}/prefix/lib)

zervalon_cached_build(NAME web-libraries
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/web-libraries.sh
  WHAT "GMP and MPFR for WebAssembly" KEY "${compiler} ${ZERVALON_WASM_CC}"
  ARGS ${ZERVALON_WASM_CC} ${CMAKE_AR} ${CMAKE_RANLIB} RESULT libraries)
zervalon_static_gmp_mpfr(${libraries}/prefix)

# WebAssembly with the WASI system interface (cmake/wasi.cmake): static
# libraries only, programs named .wasm, nothing else to set.
include(Platform/Generic)
set(CMAKE_EXECUTABLE_SUFFIX .wasm)

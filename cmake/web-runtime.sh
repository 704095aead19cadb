#!/bin/sh
# Builds the C++ exception runtime for the browser's program: Debian's
# libc++abi for WebAssembly is built without exceptions, so this one is
# built from Debian's llvm-toolchain-19 source with WebAssembly exceptions,
# together with libunwind's unwinder for them, into WORK/prefix/lib/
# libc++abi.a (which the program's link finds before Debian's).  The
# sources and the logs are in WORK/src and WORK/log.  Needs a deb-src line
# in apt's sources.
# Usage: web-runtime.sh CXX AR WORK
#   e.g. web-runtime.sh /usr/bin/clang++-19 /usr/bin/llvm-ar-19 \
#        ~/.cache/zervalon/web-runtime-0123
set -eu
cxx="$1 --target=wasm32-wasi"
ar=$2
mkdir -p "$3"
work=$(cd "$3" && pwd)
prefix=$work/prefix

rm -rf "$work/src" "$work/obj" "$work/log" "$prefix"
mkdir -p "$work/src" "$work/obj" "$work/log" "$prefix/lib"

cd "$work/src"
if ! apt-get source --download-only llvm-toolchain-19 \
     >"$work/log/download.log" 2>&1; then
  cat "$work/log/download.log" >&2
  echo "web-runtime.sh: apt-get source failed; apt needs a deb-src line" \
       "(tools/setup web adds one)" >&2
  exit 1
fi
# Only the two runtimes and the headers they share, out of the whole of
# LLVM: unpacking all of it with its patches takes minutes, and Debian's
# patches leave these files alone.
set -- "$work"/src/llvm-toolchain-19_*.orig.tar.xz
[ $# -eq 1 ] || { echo "web-runtime.sh: not one orig tarball" >&2; exit 1; }
tar -xJf "$1" --strip-components=1 --wildcards \
  '*/libcxxabi/src/*' '*/libcxxabi/include/*' '*/libunwind/src/*' \
  '*/libunwind/include/*' '*/libcxx/src/include/*' '*/LICENSE.TXT' \
  >"$work/log/unpack.log" 2>&1
rm -f "$1"

# Compiles SOURCE into obj/ with the further options given (a language
# among them), its errors shown whole.
compile() {
  source=$1
  shift
  object=$work/obj/$(basename "$source").o
  if ! $cxx -O2 -DNDEBUG -fwasm-exceptions "$@" -c "$source" -o "$object" \
       >>"$work/log/compile.log" 2>&1; then
    cat "$work/log/compile.log" >&2
    echo "web-runtime.sh: $source did not compile" >&2
    exit 1
  fi
}

abi=$work/src/libcxxabi/src
# Debian's own list of libc++abi's files, with the two that throw and
# catch in place of cxa_noexception.cpp.
for name in cxa_aux_runtime cxa_default_handlers cxa_demangle \
    cxa_exception_storage cxa_guard cxa_handlers cxa_vector cxa_virtual \
    stdlib_exception stdlib_stdexcept stdlib_typeinfo abort_message \
    fallback_malloc private_typeinfo stdlib_new_delete cxa_exception \
    cxa_personality; do
  compile "$abi/$name.cpp" -std=c++20 -D_LIBCXXABI_BUILDING_LIBRARY \
    -D_LIBCPP_BUILDING_LIBRARY -D_LIBCXXABI_HAS_NO_THREADS \
    -I"$work/src/libcxxabi/include" -I"$work/src/libcxx/src" \
    -I"$work/src/libunwind/include"
done
compile "$work/src/libunwind/src/Unwind-wasm.c" -x c -std=c11 -D_LIBUNWIND_HIDE_SYMBOLS \
  -I"$work/src/libunwind/include"

# thread_local objects with destructors register them here; with one
# thread they are destroyed at exit, as the other static objects are.
cat >"$work/src/thread_atexit.cpp" <<'EOF'
extern "C" int __cxa_atexit(void (*)(void*), void*, void*);
extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object,
                                   void* library) {
  return __cxa_atexit(destructor, object, library);
}
EOF
compile "$work/src/thread_atexit.cpp"

"$ar" rcs "$prefix/lib/libc++abi.a" "$work"/obj/*.o
mkdir -p "$prefix/share/doc/llvm"
cp "$work/src/libcxxabi/LICENSE.TXT" "$prefix/share/doc/llvm/libcxxabi-LICENSE.TXT"
cp "$work/src/libunwind/LICENSE.TXT" "$prefix/share/doc/llvm/libunwind-LICENSE.TXT"
rm -rf "$work/obj" "$work/src"

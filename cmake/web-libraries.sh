#!/bin/sh
# Cross-builds GMP and MPFR for the browser's program (WebAssembly, WASI)
# from Debian's source packages, the same versions as the host's libgmp-dev
# and libmpfr-dev: static libraries and their headers in WORK/prefix, the
# sources and the build logs in WORK/src and WORK/log.  Needs a deb-src
# line in apt's sources, dpkg-dev, m4, autoconf, automake and libtool.
# Usage: web-libraries.sh CC AR RANLIB WORK
#   e.g. web-libraries.sh /usr/bin/clang-19 /usr/bin/llvm-ar-19 \
#        /usr/bin/llvm-ranlib-19 ~/.cache/zervalon/web-libraries-0123
set -eu
cc="$1 --target=wasm32-wasi"
ar=$2
ranlib=$3
mkdir -p "$4"
work=$(cd "$4" && pwd)
prefix=$work/prefix
# Two jobs at most: the machines that build this are shared.
jobs=2

# Each run starts over: the caller keeps it from running again once done.
rm -rf "$work/src" "$work/build" "$work/log" "$prefix"
mkdir -p "$work/src" "$work/build" "$work/log" "$prefix"

# Runs one step with its output in the library's log; on a failure, shows
# the end of the log.
step() {
  name=$1
  shift
  if ! "$@" >>"$work/log/$name.log" 2>&1; then
    tail -n 40 "$work/log/$name.log" >&2
    echo "web-libraries.sh: $name failed: $*; the whole log is" \
         "$work/log/$name.log" >&2
    exit 1
  fi
}

cd "$work/src"
# apt-get names each binary package's source: gmp, mpfr4.
if ! apt-get source --download-only libgmp-dev libmpfr-dev \
     >"$work/log/download.log" 2>&1; then
  cat "$work/log/download.log" >&2
  echo "web-libraries.sh: apt-get source failed; apt needs a deb-src" \
       "line (tools/setup web adds one) and dpkg-dev" >&2
  exit 1
fi

# Unpacks SOURCE's package into src/SOURCE with Debian's patches applied.
unpack() {
  set -- "$1" "$work"/src/"$1"_*.dsc
  [ $# -eq 2 ] || { echo "web-libraries.sh: not one $1 .dsc" >&2; exit 1; }
  step "$1" dpkg-source -x "$2" "$work/src/$1"
}

# Configures SOURCE out of its tree for WebAssembly, static only, into the
# prefix, with the further options given.  "none" is the CPU that GMP
# knows nothing of: plain C limbs, no assembly.  WASI has no signals; the
# libraries' configure scripts look for them, so they get the emulation.
configure() {
  name=$1
  shift
  mkdir -p "$work/build/$name"
  cd "$work/build/$name"
  echo "-- web-libraries.sh: building $name"
  step "$name" "$work/src/$name/configure" --host=none --prefix="$prefix" \
    --enable-static --disable-shared CC="$cc" AR="$ar" RANLIB="$ranlib" \
    CFLAGS="-O2 -D_WASI_EMULATED_SIGNAL" LIBS="-lwasi-emulated-signal" "$@"
}

# GMP: Debian's copy has no manual (it is not free), and its patch that
# drops doc/ from the build needs the build files made again.
unpack gmp
(cd "$work/src/gmp" && step gmp autoreconf -fi)
configure gmp --disable-assembly
step gmp make -j"$jobs"
step gmp make install

# MPFR: one thread in the browser, so no thread-local caches; only its
# library and headers, in src/.
unpack mpfr4
configure mpfr4 --with-gmp="$prefix" --disable-thread-safe
step mpfr4 make -C src -j"$jobs"
step mpfr4 make -C src install

# The licences and copyrights, as Debian states them, for whoever ships a
# program linked with these libraries.
for name in gmp mpfr4; do
  mkdir -p "$prefix/share/doc/$name"
  cp "$work/src/$name/debian/copyright" "$prefix/share/doc/$name/"
  cp "$work/src/$name"/COPYING* "$prefix/share/doc/$name/"
done
rm -rf "$work/build"

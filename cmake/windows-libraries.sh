#!/bin/sh
# Cross-builds GMP and MPFR for the Windows program from Debian's source
# packages, the same versions as the host's libgmp-dev and libmpfr-dev:
# static libraries and their headers in WORK/prefix, the
# sources and the build logs in WORK/src and WORK/log.  Needs a deb-src
# line in apt's sources, dpkg-dev, and m4, autoconf, automake and libtool.
# Usage: windows-libraries.sh HOST CC WORK
#   e.g. windows-libraries.sh x86_64-w64-mingw32 x86_64-w64-mingw32-gcc-posix \
#        build/windows/third-party
set -eu
host=$1
cc=$2
mkdir -p "$3"
work=$(cd "$3" && pwd)
prefix=$work/prefix
jobs=$(nproc 2>/dev/null || echo 2)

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
    echo "windows-libraries.sh: $name failed: $*; the whole log is" \
         "$work/log/$name.log" >&2
    exit 1
  fi
}

cd "$work/src"
# apt-get names each binary package's source: gmp, mpfr4.
if ! apt-get source --download-only libgmp-dev libmpfr-dev \
     >"$work/log/download.log" 2>&1; then
  cat "$work/log/download.log" >&2
  echo "windows-libraries.sh: apt-get source failed; apt needs a deb-src" \
       "line (see .ci/run) and dpkg-dev" >&2
  exit 1
fi

# Unpacks SOURCE's package into src/SOURCE with Debian's patches applied.
unpack() {
  set -- "$1" "$work"/src/"$1"_*.dsc
  [ $# -eq 2 ] || { echo "windows-libraries.sh: not one $1 .dsc" >&2; exit 1; }
  step "$1" dpkg-source -x "$2" "$work/src/$1"
}

# Configures SOURCE out of its tree, for the host, static only, into the
# prefix, with the further options given.
configure() {
  name=$1
  shift
  mkdir -p "$work/build/$name"
  cd "$work/build/$name"
  echo "-- windows-libraries.sh: building $name"
  step "$name" "$work/src/$name/configure" --host="$host" --prefix="$prefix" \
    --enable-static --disable-shared CC="$cc" "$@"
}

# GMP: Debian's copy has no manual (it is not free), and its patch that
# drops doc/ from the build needs the build files made again.
unpack gmp
(cd "$work/src/gmp" && step gmp autoreconf -fi)
configure gmp
step gmp make -j"$jobs"
step gmp make install

# MPFR made thread-safe (the listing computes on every thread), with
# thread-local caches; only its library and headers, in src/.
unpack mpfr4
configure mpfr4 --with-gmp="$prefix" --enable-thread-safe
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

#!/usr/bin/env bash
# tools/setup on machines made up of stubs: with apt it installs only what
# the stage lacks, says so first and goes through sudo when not root; with
# dnf or Homebrew and no apt it names that system's packages and stops
# with status 1; without root or sudo it says what to run as root.
# Usage: setup_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: setup_test.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passes=0
failures=0

# A copy of the tools folder, so its root (and the cmake it runs) is ours.
mkdir -p "$work/tree/tools"
cp "$source_dir/tools/setup" "$source_dir/tools/packages" "$work/tree/tools/"

# A bin folder with the few real commands setup uses, and stubs for the
# rest that log how they were called.  INSTALLED lists the packages
# dpkg-query reports; UID is what id -u says.
machine() {
  local bin=$work/bin
  rm -rf "$bin" "$work/log"
  mkdir -p "$bin"
  : >"$work/log"
  for tool in bash dirname sed awk grep env cat; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
  done
  stub() {
    printf '#!/bin/bash\n%s\n' "$2" >"$bin/$1"
    chmod +x "$bin/$1"
  }
  stub id "echo \"\${UID_OF_TEST:-0}\""
  stub cmake "echo \"cmake \$*\" >>'$work/log'"
  for system in "$@"; do
    case $system in
      apt)
        stub apt-get "echo \"apt-get \$*\" >>'$work/log'"
        stub apt-cache "echo 'Package: mpfr4'"
        stub dpkg-query '[[ " $INSTALLED " == *" ${!#} "* ]] && printf "ii "; true'
        ;;
      sudo) stub sudo "echo \"sudo \$1\" >>'$work/log'; \"\$@\"" ;;
      dnf | brew) stub "$system" 'exit 0' ;;
    esac
  done
}

# check NAME STATUS WANTED_STATUS OUTPUT WANTED_OUTPUT LOG WANTED_LOG
check() {
  if [ "$2" != "$3" ] || [ "$4" != "$5" ] || [ "$6" != "$7" ]; then
    printf 'FAIL %s: status %s (wanted %s)\n--- output\n%s\n--- wanted\n%s\n--- log\n%s\n--- wanted\n%s\n' \
      "$1" "$2" "$3" "$4" "$5" "$6" "$7"
    failures=$((failures + 1))
  else
    printf 'ok   %s\n' "$1"
    passes=$((passes + 1))
  fi
}

# Runs setup with ARGS on the machine; its output and status in output and
# status.
run() {
  status=0
  output=$(env -i PATH="$work/bin" INSTALLED="${INSTALLED:-}" \
    UID_OF_TEST="${UID_OF_TEST:-0}" "$work/bin/bash" "$work/tree/tools/setup" "$@" 2>&1) ||
    status=$?
}

# Root with apt: only the release build's missing packages, then its build.
machine apt
INSTALLED="g++ cmake make libgmp-dev" run release
check "apt, root, release" "$status" 0 "$output" \
"tools/setup: installing with apt-get what release needs and this machine lacks: libmpfr-dev" \
"$(cat "$work/log")" \
"apt-get update -q
apt-get install -y -q --no-install-recommends libmpfr-dev
cmake --workflow --preset release"

# Not root: through sudo; dev brings the test tools but never the
# Windows build's.
machine apt sudo
INSTALLED="g++ cmake make libgmp-dev libmpfr-dev libgtest-dev tmux valgrind python3" \
  UID_OF_TEST=1000 run dev
check "apt, sudo, dev" "$status" 0 "$output" \
"tools/setup: installing with apt-get what dev needs and this machine lacks: libbenchmark-dev python3-mpmath chromium" \
"$(cat "$work/log")" \
"sudo env
apt-get update -q
sudo env
apt-get install -y -q --no-install-recommends libbenchmark-dev python3-mpmath chromium
cmake --workflow --preset dev"

# Nothing missing: straight to the build, not a word.
machine apt
INSTALLED="g++ cmake make libgmp-dev libmpfr-dev" run release
check "apt, nothing missing" "$status" 0 "$output" "" "$(cat "$work/log")" \
"cmake --workflow --preset release"

# Not root and no sudo: what to run as root, and no build.
machine apt
INSTALLED="g++ cmake make" UID_OF_TEST=1000 run release
check "apt, no sudo" "$status" 1 "$output" \
"tools/setup: installing with apt-get what release needs and this machine lacks: libgmp-dev libmpfr-dev
tools/setup: installing needs root, and there is no sudo: as root, run: env DEBIAN_FRONTEND=noninteractive apt-get update -q" \
"$(cat "$work/log")" ""

# Fedora and Homebrew: their own names, each once, and status 1.
machine dnf
run dev
check "dnf, dev" "$status" 1 "$output" \
"tools/setup: there is no apt-get here to install what dev needs.
With Fedora's packages, that is:
    sudo dnf install gcc-c++ cmake make gmp-devel mpfr-devel gtest-devel google-benchmark-devel tmux valgrind python3 python3-mpmath chromium
then, from $work/tree: cmake --workflow --preset dev" "$(cat "$work/log")" ""
machine brew
run release
check "brew, release" "$status" 1 "$output" \
"tools/setup: there is no apt-get here to install what release needs.
With Homebrew's packages, that is:
    brew install cmake gmp mpfr
then, from $work/tree: cmake --workflow --preset release" "$(cat "$work/log")" ""

# A stage that is not in the list, and one that builds nothing.
machine apt
run fuzz
check "not a build" "$status" 2 "$output" \
"usage: tools/setup release|dev|windows|web
       tools/setup --install-only STAGE..." "$(cat "$work/log")" ""
run --install-only nosuch
check "no such stage" "$status" 1 "$output" \
"tools/setup: no stage 'nosuch' in tools/packages" "$(cat "$work/log")" ""

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (the "fuzz" preset, build/fuzz) and
# fuzzes the dialog for the given number of seconds on one core.
#   fuzz/run.sh 120                  two minutes, as CI runs it
#   fuzz/run.sh 3600 -seed=1         more options go to libFuzzer as they are
# New inputs found go to build/fuzz/corpus; the checked-in seeds in
# fuzz/corpus are only read.  An input that breaks a rule is kept as
# build/fuzz/artifacts/crash-* (or timeout-*, leak-*, oom-*), and the run
# then fails.  Rerun one with: build/fuzz/fuzz/dialog_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS [libFuzzer options...]}
shift

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p build/fuzz/corpus build/fuzz/artifacts
# -max_len 4096: room for long lines and many nested menus; the megabyte
# inputs are in the hardening tests.  -timeout: a run that takes 10 s hangs.
exec build/fuzz/fuzz/dialog_fuzz \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ \
  "$@" build/fuzz/corpus fuzz/corpus

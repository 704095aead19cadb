#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (the "fuzz" preset, build/fuzz) and
# runs TARGET, or every target in turn, for SECONDS each (fuzz/README.md):
#   fuzz/run.sh 30                              every target, as CI runs them
#   fuzz/run.sh 600 reader                      one target for ten minutes
#   fuzz/run.sh 36000 dialog -fork=2            options behind the target go
#   fuzz/run.sh 36000 angle -jobs=4 -workers=2  to libFuzzer as they are
# Targets (fuzz/TARGET_fuzz.cpp): reader number angle textout dialog
# picture elementary.
#
# The seeds in fuzz/corpus/TARGET are only read, and so are the dialog's
# others, what the approved transcripts type (tests/transcripts*/*.in); new
# inputs go to build/fuzz/corpus/TARGET.  An input that breaks a rule is
# kept as build/fuzz/artifacts/TARGET/crash-* (or timeout-, oom-, leak-*),
# and the run fails; rerun one with build/fuzz/fuzz/TARGET_fuzz FILE.
# libFuzzer's output is shown and kept in build/fuzz/logs/TARGET/run.log
# (with -jobs each job's own log beside it, fuzz-N.log); each run ends with
# a line that sums it up: executions, runs a second, and the coverage of
# libFuzzer's last status line (cov: code edges reached, ft: features,
# corp: inputs kept).
# With no target named, every target runs even when one fails, and the
# script fails at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

usage="usage: fuzz/run.sh SECONDS [TARGET] [libFuzzer options...]"
all=(reader number angle textout dialog picture elementary)
seconds=${1:?$usage}
shift
[[ $seconds =~ ^[0-9]+$ ]] || { echo "$usage" >&2; exit 2; }
targets=("${all[@]}")
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  if [[ " ${all[*]} " != *" $1 "* ]]; then
    echo "$usage" >&2
    echo "TARGET is one of: ${all[*]}" >&2
    exit 2
  fi
  targets=("$1")
  shift
fi

# The longest input each target takes: eight doubles for the number and
# the angle, a few dozen buffer operations, a read line and its text, a
# dialog with long lines and many nested menus, four pairs of doubles for
# the elementary functions.  -timeout: a run that takes
# 10 s hangs.
options() {
  case $1 in
    reader) echo -max_len=1024 ;;
    number | angle) echo -max_len=64 ;;
    textout) echo -max_len=256 ;;
    dialog) echo -max_len=4096 ;;
    elementary) echo -max_len=64 ;;
    picture) echo -max_len=64 ;;
  esac
}

# One line from libFuzzer's output: the executions of every job (the stat
# lines, or with -fork the parent's last status line) and the coverage of the
# last status line.
summary() {
  awk -v target="$1" -v seconds="$2" '
    /^stat::number_of_executed_units:/ { runs += $2; stats = 1 }
    /^#[0-9]+: cov: / { forked = substr($1, 2) + 0 }
    / cov: [0-9]+ ft: / {
      coverage = $0
      sub(/^.* cov: /, "cov: ", coverage)
      sub(/ (lim|exec\/s):? .*$/, "", coverage)
    }
    END {
      if (!stats) runs = forked
      printf "%s: %d executions in %d s, %d a second, %s\n",
             target, runs, seconds, (seconds > 0 ? runs / seconds : 0), coverage
    }' "$3"
}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel 2

# The inputs of the approved transcripts as seeds of the dialog, copied
# afresh into a folder of their own, since libFuzzer would take the
# transcripts' outputs beside them for inputs too.
transcript_seeds=$root/build/fuzz/seeds/dialog
rm -rf "$transcript_seeds"
mkdir -p "$transcript_seeds"
for input in "$root"/tests/transcripts/*.in \
  "$root"/tests/transcripts_digits/*.in; do
  cp "$input" "$transcript_seeds/$(basename "$input" .in)"
done

failed=()
summaries=()
for target in "${targets[@]}"; do
  corpus=$root/build/fuzz/corpus/$target
  artifacts=$root/build/fuzz/artifacts/$target
  logs=$root/build/fuzz/logs/$target
  mkdir -p "$corpus" "$artifacts" "$logs" "$root/fuzz/corpus/$target"
  seeds=("$root/fuzz/corpus/$target")
  [ "$target" != dialog ] || seeds+=("$transcript_seeds")
  # A target left out of the build (elementary needs MPFR) is skipped.
  if [ ! -x "$root/build/fuzz/fuzz/${target}_fuzz" ]; then
    echo "== $target: not built, skipped"
    continue
  fi
  echo "== $target: $seconds s"
  start=$SECONDS
  status=0
  # In the log folder, where -jobs writes each job's log; niced, as the
  # machine is shared.
  (cd "$logs" &&
    exec nice -n 10 "$root/build/fuzz/fuzz/${target}_fuzz" \
      -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$(options "$target")" "$@" \
      "$corpus" "${seeds[@]}") 2>&1 |
    tee "$logs/run.log" || status=$?
  summaries+=("$(summary "$target" $((SECONDS - start)) "$logs/run.log")")
  echo "${summaries[-1]}"
  [ "$status" -eq 0 ] || failed+=("$target")
done

if [ ${#targets[@]} -gt 1 ]; then
  echo "== all targets"
  printf '%s\n' "${summaries[@]}"
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}; see build/fuzz/artifacts/ and build/fuzz/logs/" >&2
  exit 1
fi

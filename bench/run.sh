#!/usr/bin/env bash
# Builds the calculator and the benchmarks optimised, then runs benchmarks.
#
#   bench/run.sh [all|listing|pipe|plot|threshold|longest|syscalls|
#                 terminal|session|nesting|angle|number|digits]...
#
# BUILD (default build/bench) is the build folder, RUNS (default 5) the
# number of runs of each timed command, WORK (default a fresh temporary
# folder) where inputs, outputs and traces go, JOBS (default 2) the build
# jobs, CORES (default 2) the cores "digits" holds each program to, so that
# its figures are those of a 2-core machine on any machine.  Needs g++, CMake and Google Benchmark; strace for "syscalls" and the
# counts of "nesting", valgrind for the instruction count of "session",
# script (util-linux) for the terminal part of "syscalls", taskset
# (util-linux) for the one-core time of "listing" and "pipe", valgrind for
# their instructions per value.  Whatever is
# missing is skipped with a note.  "longest" (a minute or more) runs only
# when named.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build/bench}
runs=${RUNS:-5}
cores=${CORES:-2}
pinned=()  # the command that holds a program to those cores, if any
work=${WORK:-$(mktemp -d)}
mkdir -p "$work"

build() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZERVALON_BUILD_BENCHMARKS=ON -DZERVALON_BUILD_TESTS=OFF \
    -DZERVALON_WARNINGS_AS_ERRORS=ON >/dev/null
  # Two build jobs unless told otherwise: the machine may be shared.
  cmake --build "$build" --parallel "${JOBS:-2}" >/dev/null
}

zervalon=$build/zervalon
measure=$build/bench/measure
floor=$build/bench/listing_floor
bench=$build/bench/listing_bench
generate=$build/bench/session_gen
digits_listing=$build/bench/digits_listing

have() { command -v "$1" >/dev/null 2>&1; }
heading() { printf '\n== %s\n' "$*"; }

# costOf IN OUT PROGRAM [ARG...]: runs the program once under measure, with
# standard input from IN and output to OUT; prints "wall user sys maxrss".
costOf() {
  local in=$1 out=$2
  shift 2
  # The exit status is in the report; it must not stop the script.
  "$measure" "$@" <"$in" >"$out" 2>"$work/cost" || true
  tail -n 1 "$work/cost" |
    sed -E 's/wall=([^ ]*) user=([^ ]*) sys=([^ ]*) maxrss=([^ ]*).*/\1 \2 \3 \4/'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One line of the listing table: NAME TIMES BYTES VALUES, where TIMES holds
# "wall user sys maxrss" lines; prints the medians, the time per value and
# the output rate.
rateLine() {
  local wall cpu
  wall=$(cut -d' ' -f1 "$2" | median)
  cpu=$(awk '{ print $2 + $3 }' "$2" | median)
  printf '%-28s %8.3f s %8.3f s %9.1f ns %9.0f MB/s\n' "$1" "$wall" "$cpu" \
    "$(awk -v w="$wall" -v n="$4" 'BEGIN { print w / n * 1e9 }')" \
    "$(awk -v w="$wall" -v b="$3" 'BEGIN { print b / w / 1e6 }')"
}

# The median wall time in TIMES.
wallOf() { cut -d' ' -f1 "$1" | median; }

# The listing of choice 3, z = 2+3i, n = 1, d = 10^7, into /dev/null and
# into a file, runs alternating: the calculator as a whole (which makes a
# listing this long on every core), the listing on one thread and on every
# core through listing_bench, the floor program, and cat copying the same
# bytes into the same sink, the rate no listing can pass.
listing() {
  local d=10000000 input=$work/listing.in out=$work/listing.out
  local bytes=$work/listing.bytes threads
  printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$input"
  "$bench" 0 "$d" >"$bytes"
  threads=$("$bench" --threads)
  local size
  size=$(wc -c <"$bytes")
  for target in /dev/null "$out"; do
    heading "listing: choice 3, z = 2+3i, n = 1, d = $d ($size bytes), output to $target"
    local way
    for way in zervalon single threaded floor cat; do : >"$work/$way.times"; done
    for ((i = 1; i <= runs; ++i)); do
      costOf "$input" "$target" "$zervalon" >>"$work/zervalon.times"
      costOf /dev/null "$target" "$bench" 0 "$d" >>"$work/single.times"
      costOf /dev/null "$target" "$bench" "$threads" "$d" >>"$work/threaded.times"
      costOf /dev/null "$target" "$floor" "$d" >>"$work/floor.times"
      costOf "$bytes" "$target" cat >>"$work/cat.times"
    done
    printf 'median of %d runs             %10s %10s %12s %14s\n' "$runs" wall user+sys "per value" rate
    rateLine "zervalon, whole session" "$work/zervalon.times" "$size" "$d"
    rateLine "listing, 1 thread" "$work/single.times" "$size" "$d"
    rateLine "listing, $threads threads" "$work/threaded.times" "$size" "$d"
    rateLine "listing_floor" "$work/floor.times" "$size" "$d"
    rateLine "cat of the same bytes" "$work/cat.times" "$size" "$d"
    local single threaded floorTime
    single=$(wallOf "$work/single.times")
    threaded=$(wallOf "$work/threaded.times")
    floorTime=$(wallOf "$work/floor.times")
    printf '%s threads / 1 thread: %.3f (target <= 0.6); 1 thread / floor: %.3f (target <= 1.2)\n' \
      "$threads" "$(awk -v a="$threaded" -v b="$single" 'BEGIN { print a / b }')" \
      "$(awk -v a="$single" -v b="$floorTime" 'BEGIN { print a / b }')"
  done
  pipeAndOneCore "$input" "$bytes" "$size" "$d"
  instructionsPerValue
  rm -f "$out" "$bytes"
  heading "listing: peak memory of the calculator (target <= 8192 KiB for any d)"
  for d in 0 1000 100000 10000000; do
    printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$input"
    printf 'd = %-9s maxrss %s KiB\n' "$d" \
      "$(costOf "$input" /dev/null "$zervalon" | cut -d' ' -f4)"
  done
  printf 'floor d = %s maxrss %s KiB\n' "$d" \
    "$(costOf /dev/null /dev/null "$floor" "$d" | cut -d' ' -f4)"
}

# What --plot costs a long listing: choice 3, z = 2+3i, n = 1, d = 10^7,
# into /dev/null and into a file, with and without a picture, runs
# alternating; the picture of the first 10^4 values is made after the
# listing, on one thread.
plot() {
  local d=10000000 input=$work/plot.in out=$work/plot.out svg=$work/plot.svg
  printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$input"
  for target in /dev/null "$out"; do
    heading "plot: choice 3, z = 2+3i, n = 1, d = $d, output to $target"
    : >"$work/without.times"
    : >"$work/with.times"
    for ((i = 1; i <= runs; ++i)); do
      costOf "$input" "$target" "$zervalon" >>"$work/without.times"
      costOf "$input" "$target" "$zervalon" --plot "$svg" >>"$work/with.times"
    done
    printf 'median of %d runs             %10s %10s %12s %14s\n' "$runs" wall user+sys "per value" rate
    local size
    size=$("$zervalon" <"$input" | wc -c)
    rateLine "without --plot" "$work/without.times" "$size" "$d"
    rateLine "with --plot" "$work/with.times" "$size" "$d"
    printf 'with / without: %.3f (target <= 1.15); picture %s bytes; peak memory %s and %s KiB\n' \
      "$(awk -v a="$(wallOf "$work/with.times")" -v b="$(wallOf "$work/without.times")" 'BEGIN { print a / b }')" \
      "$(wc -c <"$svg")" \
      "$(cut -d' ' -f4 "$work/without.times" | sort -g | tail -n 1)" \
      "$(cut -d' ' -f4 "$work/with.times" | sort -g | tail -n 1)"
  done
  rm -f "$out"
}

# The calculator's listing into a pipe that cat empties, against cat passing
# the same bytes through the same kind of pipe; and the calculator held to
# one core (taskset), into /dev/null.  Runs alternate; medians and minimums.
pipeAndOneCore() {
  local input=$1 bytes=$2 size=$3 d=$4
  heading "listing: d = $d into | cat >/dev/null, and on one core"
  local way
  for way in piped catpiped onecore; do : >"$work/$way.times"; done
  for ((i = 1; i <= runs; ++i)); do
    costOf /dev/null /dev/null sh -c "'$zervalon' <'$input' | cat >/dev/null" \
      >>"$work/piped.times"
    costOf /dev/null /dev/null sh -c "cat '$bytes' | cat >/dev/null" \
      >>"$work/catpiped.times"
    if have taskset; then
      costOf "$input" /dev/null taskset -c 0 "$zervalon" >>"$work/onecore.times"
    fi
  done
  local piped catPiped
  piped=$(wallOf "$work/piped.times")
  catPiped=$(wallOf "$work/catpiped.times")
  printf 'median of %d runs             %10s %10s %12s %14s\n' "$runs" wall user+sys "per value" rate
  rateLine "zervalon | cat" "$work/piped.times" "$size" "$d"
  rateLine "cat | cat, the same bytes" "$work/catpiped.times" "$size" "$d"
  printf 'pipe ratio, median: %.2f, fastest runs: %.2f (target <= 2.5)\n' \
    "$(awk -v a="$piped" -v b="$catPiped" 'BEGIN { print a / b }')" \
    "$(awk -v a="$(cut -d' ' -f1 "$work/piped.times" | sort -g | head -n 1)" \
      -v b="$(cut -d' ' -f1 "$work/catpiped.times" | sort -g | head -n 1)" \
      'BEGIN { print a / b }')"
  if have taskset; then
    rateLine "zervalon on one core" "$work/onecore.times" "$size" "$d"
    printf 'one core, fastest run: %.3f s\n' \
      "$(cut -d' ' -f1 "$work/onecore.times" | sort -g | head -n 1)"
  else
    echo "one core: skipped, taskset (util-linux) is not installed"
  fi
}

# Instructions per value of the whole calculator's listing (every thread
# counted), from callgrind: a listing of 2 * 10^5 values less one of none.
instructionsPerValue() {
  if ! have valgrind; then
    heading "listing: instructions per value skipped, valgrind is not installed"
    return
  fi
  local n=200000 counts=() d
  heading "listing: instructions per value (callgrind, d = $n less d = 0)"
  for d in 0 "$n"; do
    printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$work/callgrind.in"
    counts+=("$(valgrind --tool=callgrind --callgrind-out-file="$work/listing.callgrind.$d" \
      "$zervalon" <"$work/callgrind.in" 2>&1 >/dev/null |
      sed -nE 's/.*Collected : ([0-9]+).*/\1/p')")
  done
  printf 'd = 0: %s, d = %s: %s instructions; %.1f per value\n' \
    "${counts[0]}" "$n" "${counts[1]}" \
    "$(awk -v a="${counts[0]}" -v b="${counts[1]}" -v n="$n" 'BEGIN { print (b - a) / n }')"
  echo "per function: callgrind_annotate $work/listing.callgrind.$n"
}

# Only the pipe, the one core and the instruction count of "listing".
pipe() {
  local d=10000000 input=$work/listing.in bytes=$work/listing.bytes
  printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$input"
  "$bench" 0 "$d" >"$bytes"
  pipeAndOneCore "$input" "$bytes" "$(wc -c <"$bytes")" "$d"
  instructionsPerValue
  rm -f "$bytes"
}

# Where the threads start to pay: listing_bench --threshold, in one process.
threshold() {
  heading "threshold: the listing on one thread and on every core, by length"
  "$bench" --threshold >/dev/null
}

# The longest listing there is, d = 2^31 - 1 (about 64 GB of text), once,
# into /dev/null: time and peak memory.  Takes a minute or more.
longest() {
  local d=2147483647 input=$work/longest.in
  printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$input"
  heading "longest: choice 3, z = 2+3i, n = 1, d = $d, output to /dev/null, one run"
  local cost
  cost=$(costOf "$input" /dev/null "$zervalon")
  read -r wall user sys rss <<<"$cost"
  printf 'wall %.1f s, user+sys %.1f s, %.1f ns per value; peak memory %s KiB (target <= 8192)\n' \
    "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" \
    "$(awk -v w="$wall" -v n="$d" 'BEGIN { print w / n * 1e9 }')" "$rss"
}

sessionInput() {
  [ -s "$work/session.in" ] || "$generate" >"$work/session.in"
}

# The calls on fd 0 and 1 in a trace of read, write and poll, against what
# the flush rule allows a file or a pipe: one write per 64 KiB, plus one per
# read that found no input ready.
countCalls() {
  awk '
    /^write\(1,/ { writes++; sub(/.*= /, ""); bytes += $1 }
    /^read\(0,/ { reads++ }
    /^poll\(/ { polls++; if ($0 ~ /= 0 \(Timeout\)/) waited++ }
    END {
      allowed = int((bytes + 65535) / 65536) + waited
      printf "output %d bytes: %d writes (allowed %d: %s), %d reads, %d polls (%d found no input ready)\n",
        bytes, writes, allowed, writes <= allowed ? "met" : "MISSED", reads, polls, waited
    }' "$1"
}

# The same trace from a terminal: every write should end a line or come
# right before a read, and no text may wait in the buffer at a read.
countTerminalCalls() {
  awk '
    /^write\(1,/ {
      writes++
      last = $0
      if ($0 ~ /\\n", [0-9]+\) *= [0-9]+$/) lines++
      else if ($0 ~ /^write\(1, "\\33\[H/) clears++
    }
    /^read\(0,/ { reads++; if (last ~ /^write\(1,/) prompted++; last = $0 }
    END {
      printf "%d writes: %d end a line, %d clear the screen, %d are the last before one of the %d reads\n",
        writes, lines, clears, prompted, reads
    }' "$1"
}

syscalls() {
  if ! have strace; then
    heading "syscalls: skipped, strace is not installed"
    return
  fi
  sessionInput
  local trace=$work/trace
  heading "syscalls: session of 10^5 requests, file to /dev/null (strace -c)"
  strace -c -o "$trace.c" "$zervalon" <"$work/session.in" >/dev/null
  cat "$trace.c"
  strace -o "$trace" -e trace=read,write,poll -e signal=none \
    "$zervalon" <"$work/session.in" >/dev/null
  countCalls "$trace"
  heading "syscalls: same session, pipe in and pipe out"
  cat "$work/session.in" | strace -o "$trace" -e trace=read,write,poll \
    -e signal=none "$zervalon" | cat >/dev/null
  countCalls "$trace"
  if have script; then
    heading "syscalls: on a terminal, typed line by line (script, strace)"
    printf '3\n1\n2\n3\n1\n4\ny\n' >"$work/typed.in"
    while read -r line; do
      sleep 0.2
      printf '%s\n' "$line"
    done <"$work/typed.in" | script -qec "strace -s 65536 -o '$trace' -e trace=read,write,poll -e signal=none '$zervalon'" /dev/null >/dev/null
    countTerminalCalls "$trace"
    echo "every write to fd 1 and every read of fd 0, in order:"
    grep -E '^(write\(1|read\(0)' "$trace" | cut -c1-78
  fi
}

# A listing of 10^6 values to a terminal (script's pseudo-terminal, copied
# to /dev/null): the writes it takes, and the wall time.
terminal() {
  if ! have script || ! have strace; then
    heading "terminal: skipped, script (util-linux) or strace is not installed"
    return
  fi
  local d=1000000 trace=$work/terminal.trace
  heading "terminal: choice 3, z = 2+3i, n = 1, d = $d, on a terminal (script)"
  printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$work/terminal.in"
  : >"$work/t.times"
  for ((i = 1; i <= runs; ++i)); do
    local start end
    start=$(date +%s%N)
    script -qec "'$zervalon'" /dev/null <"$work/terminal.in" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000)) >>"$work/t.times"
  done
  printf 'median of %d: %s ms wall\n' "$runs" "$(median <"$work/t.times")"
  script -qec "strace -o '$trace' -e trace=write -e signal=none '$zervalon'" \
    /dev/null <"$work/terminal.in" >/dev/null
  awk '/^write\(1,/ { writes++; sub(/.*= /, ""); bytes += $1 }
    END { printf "%d writes to the terminal, %d bytes, %.0f bytes per write\n",
      writes, bytes, bytes / writes }' "$trace"
}

# 10^5 scripted requests from a file to /dev/null.
session() {
  sessionInput
  local requests=100000 input=$work/session.in
  heading "session: $requests requests ($(wc -c <"$input") bytes of answers), file to /dev/null"
  : >"$work/s.times"
  for ((i = 1; i <= runs; ++i)); do
    costOf "$input" /dev/null "$zervalon" >>"$work/s.times"
  done
  local wall
  wall=$(cut -d' ' -f1 "$work/s.times" | median)
  printf 'median of %d: %.3f s, %.2f us per request (aim < 2 us)\n' "$runs" \
    "$wall" "$(awk -v w="$wall" -v n="$requests" 'BEGIN { print w / n * 1e6 }')"
  printf 'output %s bytes\n' "$("$zervalon" <"$input" | wc -c)"
  if have valgrind; then
    local instructions
    instructions=$(valgrind --tool=callgrind \
      --callgrind-out-file="$work/callgrind.out" "$zervalon" <"$input" \
      2>&1 >/dev/null | sed -nE 's/.*Collected : ([0-9]+).*/\1/p')
    printf 'callgrind: %s instructions, %.0f per request (aim < 15000)\n' \
      "$instructions" \
      "$(awk -v i="$instructions" -v n="$requests" 'BEGIN { print i / n }')"
  else
    echo "callgrind: skipped, valgrind is not installed"
  fi
}

# A million wrong menu choices, one request and a million and one "y".
nesting() {
  local wrong=1000000 input=$work/nesting.in
  "$generate" --nesting "$wrong" >"$input"
  heading "nesting: $wrong wrong choices, then 1 request and $((wrong + 1)) answers y"
  : >"$work/n.times"
  for ((i = 1; i <= runs; ++i)); do
    costOf "$input" /dev/null "$zervalon" >>"$work/n.times"
  done
  printf 'median of %d: %.3f s; peak memory %s KiB (target <= 4096)\n' "$runs" \
    "$(cut -d' ' -f1 "$work/n.times" | median)" \
    "$(cut -d' ' -f4 "$work/n.times" | sort -g | tail -n 1)"
  if have strace; then
    strace -c -o "$work/trace.c" "$zervalon" <"$input" >/dev/null
    cat "$work/trace.c"
    strace -o "$work/trace" -e trace=read,write,poll -e signal=none \
      "$zervalon" <"$input" >/dev/null
    countCalls "$work/trace"
  fi
}

# The Google Benchmark programs, left out of a build without it.
timed() {
  [ -x "$build/bench/$1" ] && return
  echo "Google Benchmark not found (libbenchmark-dev): skipped"
  return 1
}

angle() {
  heading "angle: reduceAngle (Google Benchmark)"
  timed angle_bench || return 0
  "$build/bench/angle_bench" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true 2>&1 |
    grep -vE '_(mean|stddev|cv) '
}

number() {
  heading "number: the number text form (Google Benchmark, ns per number)"
  timed number_bench || return 0
  "$build/bench/number_bench" --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv \
    2>/dev/null >"$work/number.csv"
  awk -F, '
    $1 ~ /_median"$/ {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      split(name, part, "/"); set = part[2] == 0 ? "listing" : "spread"
      t[part[1], set] = $3
      printf "%-26s %-8s %7.1f ns\n", name, set, $3
    }
    END {
      for (s = 1; s <= 2; ++s) {
        set = s == 1 ? "listing" : "spread"
        printf "%s: formatNumber / to_chars %.2f (target <= 1.3), snprintf / formatNumber %.2f (target >= 3)\n",
          set, t["formatNumber", set] / t["toChars", set],
          t["snprintfG", set] / t["formatNumber", set]
      }
    }' "$work/number.csv"
}

# The digits listing of (2+3i)^(1/d) by the whole calculator against the
# fastest peers, pari_fast.gp and mpc_fast (each left out when missing),
# runs alternating, at three sizes: d = 10^5 at N = 30, 10^4 at N = 1000,
# 10^3 at N = 10^4.  First each peer's digits are checked against the
# calculator's (digits_compare.py: the lines that differ, settled with
# mpmath); then the median wall and CPU time of each, and the calculator's
# lead over the fastest peer (its time over ours), wall and CPU.
peers() {
  local sizes=("100000 30" "10000 1000" "1000 10000") size d n i way
  local ways=(zervalon)
  # Every program on the same few cores: the calculator takes threads, the
  # peers one each.
  pinned=()
  if have taskset && [ "$(nproc)" -gt "$cores" ]; then
    pinned=(taskset -c "0-$((cores - 1))")
    echo "every program held to cores 0-$((cores - 1)) (CORES=$cores)"
  fi
  have gp && ways+=(pari)
  [ -x "$build/bench/mpc_fast" ] && ways+=(mpc)
  have gp || echo "pari_fast: skipped (no gp; tools/setup --install-only bench)"
  [ -x "$build/bench/mpc_fast" ] ||
    echo "mpc_fast: skipped (no GNU MPC; tools/setup --install-only bench)"
  for size in "${sizes[@]}"; do
    read -r d n <<<"$size"
    printf '3\n1\n2\n3\n1\n%s\ny\n' "$d" >"$work/peers.in"
    heading "digits: d = $d values of (2+3i)^(1/d) at N = $n, to /dev/null"
    if python3 -c "import mpmath" 2>/dev/null; then
      "$digits_listing" "$n" rect 2 3 1 "$d" >"$work/peers.ours"
      for way in "${ways[@]:1}"; do
        runPeer "$way" "$d" "$n" >"$work/peers.$way"
        printf '%-9s ' "$way:"
        python3 "$root/bench/digits_compare.py" "$n" "$d" "$work/peers.ours" \
          "$work/peers.$way" | tail -n 1 || true
      done
    fi
    for way in "${ways[@]}"; do : >"$work/peers.$way.times"; done
    for ((i = 1; i <= runs; ++i)); do
      for way in "${ways[@]}"; do
        if [ "$way" = zervalon ]; then
          costOf "$work/peers.in" /dev/null "${pinned[@]}" "$zervalon" \
            --digits "$n" >>"$work/peers.$way.times"
        else
          RUN_COST=1 runPeer "$way" "$d" "$n" >>"$work/peers.$way.times"
        fi
      done
    done
    local best="" bestWall="" bestCpu="" wall cpu
    printf 'median of %d runs %10s %10s\n' "$runs" wall user+sys
    for way in "${ways[@]}"; do
      wall=$(wallOf "$work/peers.$way.times")
      cpu=$(awk '{ print $2 + $3 }' "$work/peers.$way.times" | median)
      printf '%-17s %8.3f s %8.3f s\n' "$way" "$wall" "$cpu"
      if [ "$way" != zervalon ] &&
        { [ -z "$best" ] || awk -v a="$wall" -v b="$bestWall" 'BEGIN { exit !(a < b) }'; }; then
        best=$way bestWall=$wall bestCpu=$cpu
      fi
    done
    [ -n "$best" ] || continue
    wall=$(wallOf "$work/peers.zervalon.times")
    cpu=$(awk '{ print $2 + $3 }' "$work/peers.zervalon.times" | median)
    printf 'lead over %s (its time / ours): wall %.2f, CPU %.2f\n' "$best" \
      "$(awk -v a="$bestWall" -v b="$wall" 'BEGIN { print a / b }')" \
      "$(awk -v a="$bestCpu" -v b="$cpu" 'BEGIN { print a / b }')"
  done
}

# runPeer pari|mpc D N: the peer's listing on standard output or, with
# RUN_COST set, its cost line (costOf) with the listing to /dev/null.
runPeer() {
  local command
  if [ "$1" = pari ]; then
    command=(env N="$3" D="$2" gp -q "$root/bench/pari_fast.gp")
  else
    command=("$build/bench/mpc_fast" "$3" "$2")
  fi
  if [ -n "${RUN_COST:-}" ]; then
    costOf /dev/null /dev/null "${pinned[@]}" "${command[@]}"
  else
    "${command[@]}" </dev/null
  fi
}

# The digits listing, 10^5 values of (2+3i)^(1/10^5) at 30 digits, beside
# PARI/GP and mpmath printing the same values; then its peak memory for
# d = 10^6.
digits() {
  peers
  heading "digits: 10^5 values at 30 digits"
  local i
  for i in $(seq "$runs"); do
    "$measure" "$digits_listing" 30 rect 2 3 1 100000 >/dev/null \
      2>>"$work/digits.ours"
    if have gp; then
      "$measure" gp -q "$root/bench/digits_pari.gp" >/dev/null 2>>"$work/digits.pari"
    fi
  done
  echo "zervalon: $(sort -t= -k2 -n "$work/digits.ours" | sed -n "$(( (runs + 1) / 2 ))p")"
  if have gp; then
    echo "PARI/GP:  $(sort -t= -k2 -n "$work/digits.pari" | sed -n "$(( (runs + 1) / 2 ))p")"
  else
    echo "PARI/GP:  skipped (no gp; tools/setup --install-only bench)"
  fi
  if python3 -c "import mpmath" 2>/dev/null; then
    "$measure" python3 "$root/bench/digits_mpmath.py" >/dev/null 2>"$work/digits.mpmath"
    echo "mpmath:   $(cat "$work/digits.mpmath")"
  else
    echo "mpmath:   skipped (no mpmath; tools/setup dev)"
  fi
  heading "digits: peak memory for d = 10^6 at 30 digits (target <= 16 MiB)"
  "$measure" "$digits_listing" 30 rect 2 3 1 1000000 >/dev/null
  formula
}

# Choice 1 at N = 10^5 (z = 2+3i, c = 0.5+0.25i) by the whole calculator
# against digits_mpfr_parts, the same four numbers in plain MPFR, runs
# alternating: median CPU and wall time of each and their ratio.
formula() {
  heading "digits: choice 1 at N = 10^5 against plain MPFR (target: CPU ratio <= 1.2)"
  local input=$work/formula.in i
  printf '1\n1\n2\n3\n1\n0.5\n0.25\ny\n' >"$input"
  : >"$work/formula.ours"
  : >"$work/formula.mpfr"
  for i in $(seq "$runs"); do
    costOf "$input" /dev/null "$zervalon" --digits 100000 >>"$work/formula.ours"
    costOf /dev/null /dev/null "$build/bench/digits_mpfr_parts" 100000 2 3 0.5 0.25 \
      >>"$work/formula.mpfr"
  done
  local ours peer
  ours=$(awk '{ print $2 + $3 }' "$work/formula.ours" | median)
  peer=$(awk '{ print $2 + $3 }' "$work/formula.mpfr" | median)
  printf 'zervalon          %8.3f s CPU %8.3f s wall\n' "$ours" "$(wallOf "$work/formula.ours")"
  printf 'digits_mpfr_parts %8.3f s CPU %8.3f s wall\n' "$peer" "$(wallOf "$work/formula.mpfr")"
  printf 'CPU ratio zervalon / MPFR: %.2f\n' "$(awk -v a="$ours" -v b="$peer" 'BEGIN { print a / b }')"
}

build
[ $# -gt 0 ] || set -- all
for what in "$@"; do
  case $what in
    all) listing; plot; threshold; syscalls; terminal; session; nesting; angle; number; digits ;;
    listing | pipe | plot | threshold | longest | syscalls | terminal | session | nesting | angle | number | digits)
      "$what" ;;
    *) echo "run.sh: unknown benchmark $what" >&2; exit 2 ;;
  esac
done
echo
echo "inputs, outputs and traces are in $work"

#!/usr/bin/env bash
# The real program against descriptors that fail.  Output that cannot be
# written (a full disk, a closed standard output) and input that cannot be
# read (a directory, a closed or write-only standard input) end it with
# status 1 and a line on standard error each; a reader that goes away ends
# it without a word; a non-blocking input is waited for like any other, and
# so is a non-blocking output that a slow reader keeps full.
# Usage: write_errors_test.sh PROGRAM
set -uo pipefail
program=${1:?usage: write_errors_test.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

roots='3\n1\n8\n0\n1\n3\ny\n'
unreadable='1\n1\nx\n'
# 2^31 - 1 values: only a failed write ends this listing in time.
listing='3\n1\n1\n0\n1\n2147483647\ny\n'

# check NAME STATUS WANTED_STATUS WANTED_STDERR
check() {
  local got_err
  got_err=$(cat "$work/err"; echo .)
  got_err=${got_err%.}
  if [ "$2" != "$3" ] || [ "$got_err" != "$4" ]; then
    printf 'FAIL %s: status %s (wanted %s), stderr %q (wanted %q)\n' \
      "$1" "$2" "$3" "$got_err" "$4"
    failures=$((failures + 1))
  else
    printf 'ok   %s\n' "$1"
  fi
}

full=$'zervalon: cannot write the output: No space left on device\n'
closed=$'zervalon: cannot write the output: Bad file descriptor\n'

# The input's reason comes first when the output fails too.
unreadable_err=$'zervalon: expected a real number for a\n'
for input in roots unreadable listing; do
  printf "${!input}" >"$work/in"
  reason=""
  [ "$input" = unreadable ] && reason=$unreadable_err

  "$program" <"$work/in" >/dev/full 2>"$work/err"
  check "$input > /dev/full" $? 1 "$reason$full"

  "$program" <"$work/in" 2>"$work/err" >&-
  check "$input, standard output closed" $? 1 "$reason$closed"
done

# Input that cannot be read is not the end of the input.  The menu is
# written, then the reason; nohup at a terminal makes standard input a
# write-only /dev/null, which reads as a bad descriptor too.
menu_end=$'4)Solve the equation z^r=w for given complex w and rational r.\n\n'
# check_read NAME STATUS WANTED_STDERR
check_read() {
  check "$1" "$2" 1 "$3"
  if ! tail -c ${#menu_end} "$work/out" | cmp -s - <(printf '%s' "$menu_end"); then
    echo "FAIL $1: the output does not end with the menu and a line end"
    failures=$((failures + 1))
  fi
}
"$program" </ >"$work/out" 2>"$work/err"
check_read "standard input a directory" $? \
  $'zervalon: cannot read the input: Is a directory\n'
"$program" <&- >"$work/out" 2>"$work/err"
check_read "standard input closed" $? \
  $'zervalon: cannot read the input: Bad file descriptor\n'
"$program" 0>/dev/null >"$work/out" 2>"$work/err"
check_read "standard input write-only" $? \
  $'zervalon: cannot read the input: Bad file descriptor\n'

# A non-blocking pipe whose writer answers late, a line at a time: the
# session is the same as from a file.
printf "$roots" >"$work/in"
"$program" <"$work/in" >"$work/want" 2>/dev/null
for answer in 3 1 8 0 1 3 y; do sleep 0.2; echo "$answer"; done |
  perl -MFcntl -e 'fcntl(STDIN, F_SETFL, O_NONBLOCK) or die; exec @ARGV' \
    "$program" >"$work/out" 2>"$work/err"
check "non-blocking input answered late" $? 0 ""
if ! cmp -s "$work/want" "$work/out"; then
  echo "FAIL non-blocking input answered late: the output differs"
  failures=$((failures + 1))
fi

# A non-blocking pipe to a reader that starts late: the listing, some 2 MB,
# fills the pipe many times over and is waited out each time, so the bytes
# are those written to a file.
long_roots='3\n1\n8\n0\n1\n100000\ny\n'
printf "$long_roots" >"$work/in"
"$program" <"$work/in" >"$work/want" 2>/dev/null
perl -MFcntl -e 'fcntl(STDOUT, F_SETFL, O_NONBLOCK) or die; exec @ARGV' \
  "$program" <"$work/in" 2>"$work/err" | { sleep 0.5; cat; } >"$work/out"
check "non-blocking output read late" "${PIPESTATUS[0]}" 0 ""
if [ "$(wc -c <"$work/want")" -lt 1000000 ] || ! cmp -s "$work/want" "$work/out"; then
  echo "FAIL non-blocking output read late: the output differs"
  failures=$((failures + 1))
fi
# The same reader going away while the program waits on the full pipe: the
# wait ends, and so does the program, without a word.
env --ignore-signal=PIPE perl -MFcntl \
  -e 'fcntl(STDOUT, F_SETFL, O_NONBLOCK) or die; exec @ARGV' \
  "$program" <"$work/in" 2>"$work/err" | { sleep 0.5; head -c 100 >/dev/null; }
check "non-blocking output, reader gone while waited for" "${PIPESTATUS[0]}" 1 ""

# A reader that takes one line and goes away.  With SIGPIPE at its default
# the signal ends the program (status 128 + 13); with SIGPIPE ignored the
# write fails with EPIPE and the program ends with status 1.  Neither says
# anything.
printf "$listing" >"$work/in"
env --default-signal=PIPE "$program" <"$work/in" 2>"$work/err" |
  head -n 1 >"$work/first"
check "listing | head -n 1" "${PIPESTATUS[0]}" 141 ""
if [ "$(cat "$work/first")" != $'\fWelcome to Zervalon' ]; then
  echo "FAIL listing | head -n 1: first line $(od -c "$work/first" | head -2)"
  failures=$((failures + 1))
fi

env --ignore-signal=PIPE "$program" <"$work/in" 2>"$work/err" |
  head -n 1 >/dev/null
check "listing | head -n 1, SIGPIPE ignored" "${PIPESTATUS[0]}" 1 ""

exit $((failures > 0))

#!/usr/bin/env bash
# The real program against output that cannot be written: a full disk and a
# closed standard output end it with status 1 and one line on standard
# error; a reader that goes away ends it without a word.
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

for input in roots unreadable listing; do
  printf "${!input}" >"$work/in"

  "$program" <"$work/in" >/dev/full 2>"$work/err"
  check "$input > /dev/full" $? 1 "$full"

  "$program" <"$work/in" 2>"$work/err" >&-
  check "$input, standard output closed" $? 1 "$closed"
done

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

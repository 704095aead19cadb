#!/usr/bin/env bash
# The real program reading numbers many times longer than the memory it may
# take: with its address space held to 32 MiB, 256 MiB of digits at "a="
# are read to the end and give what their short form gives, or, too large
# for a double, the message for a number out of range, which shows only the
# number's two ends; never a death by std::bad_alloc.
# Usage: long_numbers_test.sh PROGRAM
set -uo pipefail
program=${1:?usage: long_numbers_test.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

limit_kib=32768
digits=$((256 * 1024 * 1024))

# run PREFIX SUFFIX FILLER: the program under the limit, reading PREFIX,
# then DIGITS bytes of FILLER, then SUFFIX; output to $work/out and
# $work/err, the status in $status.
run() {
  { printf "$1"; head -c "$digits" /dev/zero | tr '\0' "$3"; printf "$2"; } |
    (ulimit -v "$limit_kib" && exec "$program") >"$work/out" 2>"$work/err"
  status=${PIPESTATUS[1]}
}

# short NAME TYPED: the same session with the number written short, also
# under the limit, to $work/want.
short() {
  printf "$2" | (ulimit -v "$limit_kib" && exec "$program") \
    >"$work/want" 2>"$work/want_err"
  want_status=$?
}

# check NAME: the long run wrote what the short one did.
check() {
  if [ "$status" != "$want_status" ] || ! cmp -s "$work/out" "$work/want" ||
    ! cmp -s "$work/err" "$work/want_err"; then
    printf 'FAIL %s: status %s (wanted %s), stderr %q (wanted %q)\n' \
      "$1" "$status" "$want_status" "$(cat "$work/err")" \
      "$(cat "$work/want_err")"
    failures=$((failures + 1))
  else
    printf 'ok   %s\n' "$1"
  fi
}

# 0.777... with 256 Mi sevens is the double nearest 7/9, as 40 sevens are.
short "0.7..." '1\n1\n0.7777777777777777777777777777777777777777\n0\n1\n1\n0\ny\n'
if [ "$want_status" != 0 ] ||
  ! grep -q 'exp\[-0.251314+0k\]exp\[i0+0k\]' "$work/want"; then
  echo "FAIL the short session does not end well with ln(7/9)"
  failures=$((failures + 1))
fi
run '1\n1\n0.' '\n0\n1\n1\n0\ny\n' 7
check "a=0.777... with 256 Mi digits"

# As many zeros after the point, and an exponent that brings the 1 behind
# them back: 0.000...0001e268435457 is 1.
short "1" '1\n1\n1\n0\n1\n1\n0\ny\n'
run '1\n1\n0.' "1e$((digits + 1))\n0\n1\n1\n0\ny\n" 0
check "a=0.000...0001e$((digits + 1))"

# 777...7 with 256 Mi digits is too large for a double, as 400 sevens are,
# and the message shows the same first and last sixteen.
short "out of range" "1\n1\n$(printf '7%.0s' {1..400})\n0\n1\n1\n0\ny\n"
[ "$(cat "$work/want_err")" = "zervalon: 7777777777777777...7777777777777777 is out of range for a (-1.79769e+308 to 1.79769e+308)" ] ||
  { echo "FAIL 400 sevens are not out of range"; failures=$((failures + 1)); }
run '1\n1\n' '\n0\n1\n1\n0\ny\n' 7
check "a=777... with 256 Mi digits"

exit $((failures > 0))

#!/usr/bin/env bash
# valgrind memcheck on short scripted sessions: every choice, both input
# methods, both wrong inputs, and an ending on text that is not a number.
# No memory error and no leak may show.  By hand, on any session:
#   valgrind --leak-check=full --error-exitcode=99 build/dev/zervalon <session
# Usage: memcheck.sh VALGRIND PROGRAM
set -uo pipefail
valgrind=${1:?usage: memcheck.sh VALGRIND PROGRAM}
program=${2:?usage: memcheck.sh VALGRIND PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# memcheck NAME WANTED_STATUS TYPED
memcheck() {
  printf "$3" >"$work/in"
  "$valgrind" --tool=memcheck --leak-check=full \
    --errors-for-leak-kinds=definite,indirect,possible \
    --error-exitcode=99 --log-file="$work/log" \
    "$program" <"$work/in" >/dev/null 2>"$work/err"
  local status=$?
  if [ "$status" != "$2" ]; then
    printf 'FAIL %s: status %s (wanted %s)\n' "$1" "$status" "$2"
    cat "$work/log" "$work/err"
    failures=$((failures + 1))
  else
    printf 'ok   %s: %s\n' "$1" "$(grep -E 'ERROR SUMMARY' "$work/log")"
  fi
}

every='1\n1\n2\n0\n1\n3\n0\nn\n'        # z^c, rectangular
every+='2\n1\n0\n0\n2\n1\n0\nn\n'       # z^c=w with c = 0
every+='3\n1\n8\n0\n1\n300\nn\n'         # 300 values of z^r
every+='4\n2\n8\n3.14159265\n3\n1\nn\n'  # z^r=w, exponential
every+='9\n1\n5\n1\n2\n0\n1\n1\n0\ny\ny\n' # both wrong inputs
memcheck "every choice" 0 "$every"
memcheck "text that is not a number" 1 '3\n1\n8\n0\nx\n'
memcheck "input ends at the menu" 0 '3\n1\n8\n0\n1\n3\nn\n'

exit $((failures > 0))

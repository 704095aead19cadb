#!/usr/bin/env bash
# The pictures as a person sees them, from the real program.
#   - Operands whose axis once never ended (a subnormal modulus) draw a
#     small, whole picture in bounded time; this part needs no browser.
#   - Headless Chromium lays out a table of results, and check_layout.py
#     reads every text's box there (getBBox): none leaves the picture or
#     its plane, none overlaps another text or a dot, none shows the
#     calculator's notation; and each stays light where the viewer
#     prefers dark.
#   - The cube roots of 8, and those of -8 to 10 digits, are rendered to a
#     PNG, and their three dots must be at the pixels their values map to
#     (find_dots.py).
# Without Chromium or python3 the browser parts are skipped (status 77).
# Usage: browser_test.sh PROGRAM FIND_DOTS CHECK_LAYOUT [KEEP_DIR]
# KEEP_DIR, where given, keeps the pictures and the rendering for a look.
set -uo pipefail
usage="usage: browser_test.sh PROGRAM FIND_DOTS CHECK_LAYOUT [KEEP_DIR]"
program=${1:?$usage}
find_dots=${2:?$usage}
check_layout=${3:?$usage}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep=${4:-$work}
mkdir -p "$keep"
failures=0

# draw NAME SESSION [ARG...]: the picture of the one result of SESSION, in
# KEEP_DIR, the program given ARGs besides.
draw() {
  printf "$2" | timeout 20 "$program" --plot "$keep/$1.svg" "${@:3}" >/dev/null
  local status=$?
  local size
  size=$(wc -c <"$keep/$1.svg" 2>/dev/null || echo 0)
  if [ $status != 0 ] || [ "$size" -gt $((4 << 20)) ] ||
    [ "$(tail -c 7 "$keep/$1.svg")" != "</svg>" ]; then
    echo "FAIL $1: status $status, $size bytes"
    failures=$((failures + 1))
  fi
}

# Subnormal moduli, for choices 3 and 1.
draw tiny '3\n1\n5e-324\n0\n1\n1\ny\n'
draw tiny_general '1\n1\n2e-323\n0\n1\n1\n0\ny\n'

# The table laid out in the browser.
draw cube_roots '3\n1\n8\n0\n1\n3\ny\n'
draw fifth_roots '3\n1\n-32\n0\n1\n5\ny\n'
draw twelfth_roots '3\n1\n1\n1\n1\n12\ny\n'
draw spiral '1\n1\n1\n1\n1\n0.5\n0.2\ny\n'
draw coinciding '3\n1\n4\n0\n13\n26\ny\n'
draw zero '3\n1\n0\n0\n1\n3\ny\n'
draw far_window '1\n1\n1e300\n0\n1\n1.5\n10\ny\n'
draw dense '3\n1\n1\n0\n1\n100000\ny\n'
# The solutions of z^3 = -8 to 10 digits: drawn from the formula's text.
draw digits_cube_roots '2\n1\n3\n0\n1\n-8\n0\ny\n' --digits 10
# Labels crowded on a spiral, roots whose k go round the other way, many
# roots, coinciding roots, and values of choices 1 and 2 to be written.
draw i_power '1\n1\n1\n1\n1\n0\n1\ny\n'
draw huge_spiral '1\n1\n1e300\n0\n1\n0.5\n0.1\ny\n'
draw two_spiral '1\n1\n2\n0\n1\n0.5\n0.25\ny\n'
draw digits_two_spiral '1\n1\n2\n0\n1\n0.5\n0.25\ny\n' --digits 30
draw seven_thirtieths '3\n1\n1\n0\n7\n30\ny\n'
draw hundred_roots '3\n1\n1\n0\n1\n100\ny\n'
draw two_fourths '3\n1\n16\n0\n2\n4\ny\n'
draw root_two '1\n1\n2\n0\n1\n0.5\n0\ny\n'
draw square_is_minus_one '2\n1\n2\n0\n1\n-1\n0\ny\n'
draw zero_root '1\n1\n0\n0\n1\n0.5\n0\ny\n'
# The cube roots of the polar 8·e^(iπ), its angle typed to 16 digits.
draw polar_cube_roots '3\n2\n8\n3.141592653589793\n1\n3\ny\n'
# Operands and a formula that the calculator writes with exponents, to 30
# digits: a title and a formula long enough to wrap.
draw digits_exponents '1\n1\n1e-5\n2e300\n1\n0.5\n-1e-7\ny\n' --digits 30
# Values near 4.64e-10834, far beyond the doubles, at their own scale.
draw beyond_doubles '3\n1\n1e5000\n1\n-13\n6\ny\n' --digits 10
[ $failures = 0 ] || exit 1

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ] || ! command -v python3 >/dev/null 2>&1; then
  echo "skip: chromium or python3 is not installed (tools/setup dev installs them)"
  exit 77
fi

# --values: a picture of choice 1 or 2, which writes a value beside a dot.
python3 "$check_layout" "$browser" "$work" "$keep"/cube_roots.svg \
  "$keep"/fifth_roots.svg "$keep"/twelfth_roots.svg --values "$keep"/spiral.svg \
  "$keep"/coinciding.svg "$keep"/zero.svg --values "$keep"/far_window.svg \
  "$keep"/dense.svg "$keep"/tiny.svg --values "$keep"/tiny_general.svg \
  "$keep"/digits_cube_roots.svg --values "$keep"/i_power.svg \
  --values "$keep"/huge_spiral.svg --values "$keep"/two_spiral.svg \
  --values "$keep"/digits_two_spiral.svg "$keep"/seven_thirtieths.svg \
  "$keep"/hundred_roots.svg "$keep"/two_fourths.svg \
  --values "$keep"/root_two.svg --values "$keep"/square_is_minus_one.svg \
  --values "$keep"/zero_root.svg "$keep"/polar_cube_roots.svg \
  --values "$keep"/digits_exponents.svg "$keep"/beyond_doubles.svg ||
  failures=$((failures + 1))

# rendered NAME A,B...: NAME's picture rendered to a PNG, and its dots found
# at the pixels the values A+Bi map to.  A profile of its own and nothing
# fetched: the rendering is the file's.
rendered() {
  local name=$1
  shift
  timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-quic \
    --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --hide-scrollbars --user-data-dir="$work/profile" \
    --screenshot="$keep/$name.png" --window-size=640,720 \
    "file://$keep/$name.svg" >"$work/browser.log" 2>&1
  if [ ! -s "$keep/$name.png" ]; then
    echo "FAIL chromium wrote no screenshot of $name:"
    cat "$work/browser.log"
    failures=$((failures + 1))
    return
  fi
  python3 "$find_dots" "$keep/$name.svg" "$keep/$name.png" "$@" ||
    failures=$((failures + 1))
}
rendered cube_roots 2,0 -1,1.73205 -1,-1.73205
rendered digits_cube_roots 1,1.73205 -2,0 1,-1.73205
[ $failures = 0 ]

#!/usr/bin/env bash
# The picture as a person sees it: headless Chromium renders the cube roots
# of 8 that the real program drew, and the three dots must be in the PNG at
# the pixels their values map to (find_dots.py).  Without Chromium or
# python3 the test is skipped (status 77).
# Usage: browser_test.sh PROGRAM FIND_DOTS [KEEP_DIR]
# KEEP_DIR, where given, keeps the picture and its rendering for a look.
set -uo pipefail
program=${1:?usage: browser_test.sh PROGRAM FIND_DOTS [KEEP_DIR]}
find_dots=${2:?usage: browser_test.sh PROGRAM FIND_DOTS [KEEP_DIR]}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ] || ! command -v python3 >/dev/null 2>&1; then
  echo "skip: chromium or python3 is not installed (Debian: chromium python3)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
keep=${3:-$work}
mkdir -p "$keep"

printf '3\n1\n8\n0\n1\n3\ny\n' |
  "$program" --plot "$keep/cube_roots.svg" >/dev/null || exit 1
# A profile of its own and nothing fetched: the rendering is the file's.
timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-quic \
  --no-first-run --disable-background-networking --disable-component-update \
  --disable-sync --hide-scrollbars --user-data-dir="$work/profile" \
  --screenshot="$keep/cube_roots.png" --window-size=640,720 \
  "file://$keep/cube_roots.svg" >"$work/browser.log" 2>&1
if [ ! -s "$keep/cube_roots.png" ]; then
  echo "FAIL chromium wrote no screenshot:"
  cat "$work/browser.log"
  exit 1
fi
python3 "$find_dots" "$keep/cube_roots.svg" "$keep/cube_roots.png" \
  2,0 -1,1.73205 -1,-1.73205

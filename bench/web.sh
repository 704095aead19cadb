#!/usr/bin/env bash
# The browser's page measured against the native program:
#   - the page's size, and the program's raw and gzipped;
#   - how soon the page shows its first prompt in headless Chromium;
#   - a listing of 10^5 values (choice 3, z = 2+3i, n = 1) to /dev/null:
#     the native program, the wasm one under node, and the page (raw, in
#     Chromium, counted from opening);
#   - the values whose bits differ between Linux's build and the
#     browser's, on the transcripts' requests and a 10^6 listing;
#   - with a native build on the correctly rounded functions (ROUNDED),
#     that its bits are the browser's, and its cost on a 10^7 listing.
#
#   bench/web.sh
#
# NATIVE (default build/dev) and WEB (build/web) are the builds, ROUNDED a
# native build configured with -DZERVALON_ROUNDED_ELEMENTARY=ON (left out
# where missing), RUNS (default 5) the runs of each timed command.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
native=${NATIVE:-$root/build/dev}
web=${WEB:-$root/build/web}
rounded=${ROUNDED:-}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node=(node --no-warnings "$root/web/run.mjs")
measure=$native/bench/measure

heading() { printf '\n== %s\n' "$*"; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The median wall time of RUNS runs of a command, input from IN, to /dev/null.
wall() {
  local in=$1
  shift
  for ((i = 1; i <= runs; ++i)); do
    "$measure" "$@" <"$in" 2>&1 >/dev/null | tail -n 1 |
      sed -E 's/wall=([^ ]*) .*/\1/'
  done | median
}

heading "size"
gzip -9 <"$web/zervalon.wasm" >"$work/zervalon.wasm.gz"
printf 'page %d bytes (target <= 600 KB); program %d bytes, gzipped %d\n' \
  "$(wc -c <"$web/zervalon.html")" "$(wc -c <"$web/zervalon.wasm")" \
  "$(wc -c <"$work/zervalon.wasm.gz")"

heading "listing of 10^5 values to /dev/null, median of $runs runs"
listing=$(printf '3\n1\n2\n3\n1\n100000\ny\n')
printf '%s\n' "$listing" >"$work/listing.in"
nativeTime=$(wall "$work/listing.in" "$native/zervalon")
nodeTime=$(wall "$work/listing.in" "${node[@]}" "$web/zervalon.wasm")
printf 'native %.3f s, wasm under node %.3f s: %.2f times native\n' \
  "$nativeTime" "$nodeTime" "$(awk -v a="$nodeTime" -v b="$nativeTime" 'BEGIN { print a / b }')"
# Node's own start and the program's compilation are no part of the
# listing: a session of d = 0 takes them off both.
printf '3\n1\n2\n3\n1\n0\ny\n' >"$work/empty.in"
nativeEmpty=$(wall "$work/empty.in" "$native/zervalon")
nodeEmpty=$(wall "$work/empty.in" "${node[@]}" "$web/zervalon.wasm")
printf 'less a session of d = 0 (native %.3f s, node %.3f s): %.2f times native (target <= 3)\n' \
  "$nativeEmpty" "$nodeEmpty" \
  "$(awk -v a="$nodeTime" -v b="$nodeEmpty" -v c="$nativeTime" -v d="$nativeEmpty" \
    'BEGIN { print (a - b) / (c - d) }')"
oneCore=$(wall "$work/listing.in" taskset -c 0 "$native/zervalon")
printf 'the native program on one core: %.3f s; wasm less its start: %.2f times that\n' \
  "$oneCore" "$(awk -v a="$nodeTime" -v b="$nodeEmpty" -v c="$oneCore" -v d="$nativeEmpty" \
    'BEGIN { print (a - b) / (c - d) }')"
if [ -x /usr/bin/chromium ]; then
  heading "the page in headless Chromium, median of $runs openings"
  node "$root/bench/page_load.mjs" "$web/zervalon.html" "$runs" "$listing
" | sed -e 's/^first-prompt \(.*\)/first prompt \1 ms after opening (target <= 1500)/' \
        -e 's/^session \(.*\)/the 10^5 listing, raw: \1 ms from opening to its end/'
else
  echo "no Chromium: the page's times are left out"
fi

heading "bits: values that differ between Linux's build and the browser's"
# The transcripts' requests, as their answers, and a listing of 10^6 values.
cat >"$work/requests" <<'REQUESTS'
1 2 2 3.14159265 2 0.5 0
1 1 2 0 1 3 0
2 2 3 0 1 -8 0
3 1 8 0 1 3
4 1 -8 0 3 1
3 2 1 1e22 1 1
3 2 1 1.5707963267948966 1 1
REQUESTS
echo "3 1 2 3 1 1000000" >"$work/listing"
compare() {
  local name=$1 a=$2 b=$3
  printf '%-40s %8d of %8d values differ\n' "$name" \
    "$(paste -d'|' "$a" "$b" | awk -F'|' '$1 != $2' | wc -l)" "$(wc -l <"$a")"
}
for set in requests listing; do
  "$native/bench/value_bits" <"$work/$set" >"$work/$set.linux"
  "${node[@]}" "$web/web/value_bits.wasm" <"$work/$set" >"$work/$set.web"
  compare "$set: Linux (glibc) against the browser" "$work/$set.linux" "$work/$set.web"
  if [ -n "$rounded" ]; then
    "$rounded/bench/value_bits" <"$work/$set" >"$work/$set.rounded"
    compare "$set: Linux (rounded.h) against the browser" "$work/$set.rounded" "$work/$set.web"
  fi
done

if [ -n "$rounded" ]; then
  heading "the correctly rounded functions on Linux: a 10^7 listing to /dev/null"
  printf '3\n1\n2\n3\n1\n10000000\ny\n' >"$work/long.in"
  glibc=$(wall "$work/long.in" "$native/zervalon")
  correct=$(wall "$work/long.in" "$rounded/zervalon")
  printf 'glibc %.3f s, rounded.h %.3f s: %.3f times\n' "$glibc" "$correct" \
    "$(awk -v a="$correct" -v b="$glibc" 'BEGIN { print a / b }')"
fi

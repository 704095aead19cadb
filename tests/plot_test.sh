#!/usr/bin/env bash
# The real program with --plot: the picture is written whole, beside no
# leftover file; a picture that cannot be written is told once per result
# on standard error, the dialog goes on with the same output, and the exit
# status is 1.
# Usage: plot_test.sh PROGRAM
set -uo pipefail
program=${1:?usage: plot_test.sh PROGRAM}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
ok() { echo "ok   $*"; }

# Two results: the cube roots of 8, then (2+3i)^(1/4).
printf '3\n1\n8\n0\n1\n3\nn\n3\n1\n2\n3\n1\n4\ny\n' >"$work/session"
"$program" <"$work/session" >"$work/plain.out" 2>"$work/plain.err"
[ $? = 0 ] && [ ! -s "$work/plain.err" ] || fail "the session without --plot"

# leftovers FOLDER: files there other than the picture itself.
leftovers() { find "$1" -mindepth 1 -maxdepth 1 -name '.*' | head -n 5; }

# A writable file: the last result's picture, whole, and nothing else.
mkdir "$work/pictures"
"$program" --plot "$work/pictures/p.svg" <"$work/session" >"$work/out" \
  2>"$work/err"
status=$?
if [ $status != 0 ] || [ -s "$work/err" ] ||
  ! cmp -s "$work/out" "$work/plain.out"; then
  fail "--plot FILE: status $status, or the output or errors differ"
elif [ "$(tail -c 7 "$work/pictures/p.svg")" != "</svg>" ]; then
  fail "--plot FILE: the picture does not end the document"
elif [ -n "$(leftovers "$work/pictures")" ]; then
  fail "--plot FILE: left $(leftovers "$work/pictures")"
else
  # The dots' titles are the listed lines, in order.
  titles=$(sed -n 's/.*<title>k = [0-9]*: \(.*\)<\/title>.*/\1/p' \
    "$work/pictures/p.svg")
  listed=$(awk 'BEGIN { RS = "\f" } END { printf "%s", $0 }' "$work/out" |
    sed '$d')
  if [ "$titles" != "$listed" ] ||
    ! grep -q 'z^(1/4) for z = 2+3i: 4 values' "$work/pictures/p.svg"; then
    fail "--plot FILE: the titles are not the listed values: $titles"
  else
    ok "--plot FILE: the last result, whole, its titles the listed values"
  fi
fi

# check NAME STATUS WANTED_STDERR: the dialog's output unchanged, the
# status 1 and the given lines on standard error.
check() {
  local err
  err=$(cat "$work/err"; echo .)
  err=${err%.}
  if [ "$2" != 1 ] || [ "$err" != "$3" ] ||
    ! cmp -s "$work/out" "$work/plain.out"; then
    fail "$1: status $2 (wanted 1), stderr $(printf '%q' "$err") (wanted $(printf '%q' "$3"))"
  else
    ok "$1"
  fi
}

# run FILE [PREFIX...]: the session with --plot FILE, as PREFIX says.
run() {
  local file=$1
  shift
  "$@" "$program" --plot "$file" <"$work/session" >"$work/out" 2>"$work/err"
}

# A folder that is not there: told at each of the two results, not at the
# start (the folder might yet appear).
missing=$work/none/p.svg
run "$missing"
status=$?
reason="zervalon: cannot write the picture '$missing': No such file or directory"
check "a folder that does not exist" $status "$reason"$'\n'"$reason"$'\n'

# A folder that is there: the picture cannot replace it.
run "$work/pictures"
status=$?
reason="zervalon: cannot write the picture '$work/pictures': Is a directory"
check "a folder as the file" $status "$reason"$'\n'"$reason"$'\n'

# /dev/full is a device: no rename can replace it, and as root one could
# (/dev is writable), so it is written directly and fails as the device
# does.  It is still the same device afterwards, and /dev holds no
# temporary file.
before=$(stat -c '%t:%T:%F' /dev/full)
run /dev/full
status=$?
reason="zervalon: cannot write the picture '/dev/full': No space left on device"
check "/dev/full" $status "$reason"$'\n'"$reason"$'\n'
if [ "$(stat -c '%t:%T:%F' /dev/full)" != "$before" ] ||
  [ -n "$(find /dev -maxdepth 1 -name '.full.*' | head -n 1)" ]; then
  fail "/dev/full: the device was replaced or a temporary file left in /dev"
fi
# /dev/null takes the picture and keeps nothing.
run /dev/null
if [ $? != 0 ] || [ -s "$work/err" ] || ! cmp -s "$work/out" "$work/plain.out"; then
  fail "/dev/null: not written like a file"
else
  ok "/dev/null"
fi

# A write that fails half way (the file size limit, with SIGXFSZ ignored so
# the write returns EFBIG): the temporary file is removed, and a picture
# written before stays as it was.
cp "$work/pictures/p.svg" "$work/pictures/before.svg"
(
  trap '' XFSZ
  ulimit -f 1
  exec "$program" --plot "$work/pictures/p.svg"
) <"$work/session" 2>"$work/err" | cat >"$work/out"
status=${PIPESTATUS[0]}
reason="zervalon: cannot write the picture '$work/pictures/p.svg': File too large"
check "a write that fails half way" "$status" "$reason"$'\n'"$reason"$'\n'
if [ -n "$(leftovers "$work/pictures")" ] ||
  ! cmp -s "$work/pictures/p.svg" "$work/pictures/before.svg"; then
  fail "a write that fails half way: a temporary file left, or the old picture changed"
fi

# A folder the user may not write to.  Root may write anywhere, so root
# runs this case as the user nobody where setpriv can make it so.
mkdir "$work/locked"
chmod 555 "$work/locked"
chmod 755 "$work"
prefix=()
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null 2>&1 &&
    setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    prefix=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    prefix=(skip)
  fi
fi
if [ "${prefix[0]:-}" = skip ]; then
  echo "skip a read-only folder: running as root without setpriv"
else
  run "$work/locked/p.svg" "${prefix[@]}"
  status=$?
  reason="zervalon: cannot write the picture '$work/locked/p.svg': Permission denied"
  check "a read-only folder" $status "$reason"$'\n'"$reason"$'\n'
fi

# A name is told with its control characters escaped: a line end in it
# cannot start a line of its own.
run "$work/none/a"$'\n'"b"$'\x1b'"c.svg"
status=$?
reason="zervalon: cannot write the picture '$work/none/a\nb\x1bc.svg': No such file or directory"
check "a name with a line end and an escape" $status "$reason"$'\n'"$reason"$'\n'

exit $((failures > 0))

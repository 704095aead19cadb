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
    ! grep -q 'z^(1/4) for z = 2 + 3i: 4 values' "$work/pictures/p.svg"; then
    fail "--plot FILE: the titles are not the listed values: $titles"
  else
    ok "--plot FILE: the last result, whole, its titles the listed values"
  fi
fi

# check NAME STATUS WANTED_STDERR [PLAIN]: the dialog's output unchanged
# (the same as PLAIN, plain.out unless named), the status 1 and the given
# lines on standard error.
check() {
  local err
  err=$(cat "$work/err"; echo .)
  err=${err%.}
  if [ "$2" != 1 ] || [ "$err" != "$3" ] ||
    ! cmp -s "$work/out" "${4:-$work/plain.out}"; then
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

# A long picture (10,000 dots, far more than a pipe holds) and the dialog
# without it.
printf '3\n1\n8\n0\n1\n10000\ny\n' >"$work/long"
"$program" <"$work/long" >"$work/long.out"

# A named pipe whose reader takes 10 bytes and goes away: the picture
# fails, the program does not die of the broken pipe, and the dialog is
# written whole.  The shell holds the pipe open for writing too, so that
# the reader has it open before the program starts.
mkfifo "$work/pipe"
head -c 10 <"$work/pipe" >/dev/null &
reader=$!
exec 3>"$work/pipe"
"$program" --plot "$work/pipe" <"$work/long" >"$work/out" 2>"$work/err"
status=$?
exec 3>&-
wait $reader
reason="zervalon: cannot write the picture '$work/pipe': Broken pipe"
check "a named pipe whose reader goes away" $status "$reason"$'\n' \
  "$work/long.out"

# A symbolic link stays a link, and the file it names (there or not yet)
# takes the picture; no temporary file is left beside the link or the
# file.  Each row: the link, what it holds, the file it finally names.
mkdir "$work/links" "$work/targets"
while IFS='|' read -r link text target; do
  ln -s "$text" "$work/links/$link"
  "$program" --plot "$work/links/$link" <"$work/session" >"$work/out" \
    2>"$work/err"
  status=$?
  if [ $status != 0 ] || [ -s "$work/err" ] ||
    [ "$(readlink "$work/links/$link")" != "$text" ] ||
    [ "$(tail -c 7 "$work/$target")" != "</svg>" ] ||
    [ -n "$(leftovers "$work/links")$(leftovers "$work/targets")" ]; then
    fail "a link $link -> $text: status $status, $(ls -la "$work/links" "$work/targets")"
  else
    ok "a link $link -> $text: the link kept, $target replaced"
  fi
done <<ROWS
same.svg|same-target.svg|links/same-target.svg
other.svg|../targets/other.svg|targets/other.svg
absolute.svg|$work/targets/absolute.svg|targets/absolute.svg
chain.svg|other.svg|targets/other.svg
ROWS
# A loop of links names no file.
ln -s loop-b "$work/links/loop-a"
ln -s loop-a "$work/links/loop-b"
run "$work/links/loop-a"
status=$?
reason="zervalon: cannot write the picture '$work/links/loop-a': Too many levels of symbolic links"
check "a loop of links" $status "$reason"$'\n'"$reason"$'\n'

# The program's own standard output or error, under any name, is refused
# and never written: standard output holds the dialog alone, standard
# error the messages alone.  Root runs these as the user nobody, as above:
# a program that replaced /dev/stdout as root would replace the system's.
ln -s /dev/stdout "$work/links/to-stdout"
own_output="it is the program's own standard output"
own_error="it is the program's own standard error"
if [ "${prefix[0]:-}" = skip ]; then
  echo "skip the program's own streams: running as root without setpriv"
else
  while IFS='|' read -r file own; do
    run "$file" "${prefix[@]}"
    status=$?
    reason="zervalon: cannot write the picture '$file': $own"
    check "$file, the program's own" $status "$reason"$'\n'"$reason"$'\n'
  done <<ROWS
/dev/stdout|$own_output
/dev/fd/1|$own_output
/proc/self/fd/1|$own_output
$work/links/to-stdout|$own_output
$work/out|$own_output
/dev/stderr|$own_error
/dev/fd/2|$own_error
$work/err|$own_error
ROWS
  "${prefix[@]}" "$program" --plot /dev/stdout <"$work/session" \
    2>"$work/err" | cat >"$work/out"
  status=${PIPESTATUS[0]}
  reason="zervalon: cannot write the picture '/dev/stdout': $own_output"
  check "/dev/stdout, a pipe, the program's own" "$status" \
    "$reason"$'\n'"$reason"$'\n'
fi

# A file replaced keeps its permissions, and as root its owner.
printf 'before' >"$work/pictures/kept.svg"
chmod 640 "$work/pictures/kept.svg"
owner=$(id -u):$(id -g)
if [ "$(id -u)" = 0 ]; then
  owner=65534:65534
  chown "$owner" "$work/pictures/kept.svg"
fi
run "$work/pictures/kept.svg"
if [ $? != 0 ] || [ "$(tail -c 7 "$work/pictures/kept.svg")" != "</svg>" ] ||
  [ "$(stat -c '%a %u:%g' "$work/pictures/kept.svg")" != "640 $owner" ]; then
  fail "a file's permissions: $(stat -c '%a %u:%g' "$work/pictures/kept.svg"), wanted 640 $owner"
else
  ok "a file's permissions and owner kept"
fi

# A signal while the picture is written: the temporary file is removed, the
# picture before stays, and the program ends by the signal.  The program is
# stopped the moment its temporary file shows, so that the signal surely
# comes while the picture is written; a run that finished first is tried
# again.  One the caller ignored stays ignored (nohup).
# signalled SIGNAL caught|ignored
mkdir "$work/signals"
signalled() {
  local signal=$1 ignored=$2 pid status caught temporary state
  rm -f "$work"/signals/.p.svg.*
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    printf 'before' >"$work/signals/p.svg"
    caught=no
    if [ "$ignored" = ignored ]; then
      (trap '' "$signal" && exec "$program" --plot "$work/signals/p.svg") \
        <"$work/long" >/dev/null 2>&1 &
    else
      # Started in the background, an interrupt would be ignored.
      env --default-signal="$signal" "$program" --plot "$work/signals/p.svg" \
        <"$work/long" >/dev/null 2>&1 &
    fi
    pid=$!
    while kill -0 $pid 2>/dev/null; do
      # Its own temporary file: the name holds the process's id.
      temporary=("$work/signals/.p.svg.$pid-"*.tmp)
      if [ -e "${temporary[0]}" ]; then
        kill -STOP $pid
        # The stop takes a moment to land, unless the program ended first.
        while state=$(ps -o state= -p $pid) && [ "$state" != T ] &&
          [ "$state" != Z ]; do :; done
        if [ -e "${temporary[0]}" ]; then
          caught=yes
          kill -"$signal" $pid
        fi
        kill -CONT $pid
        break
      fi
    done
    # Without the shell's word on a job ended by a signal.
    { wait $pid; } 2>/dev/null
    status=$?
    [ $caught = yes ] && break
  done
  if [ $caught = no ]; then
    fail "SIG$signal: the picture was never caught while being written"
  elif [ -n "$(leftovers "$work/signals")" ]; then
    fail "SIG$signal ($ignored): left $(leftovers "$work/signals")"
  elif [ "$ignored" = ignored ]; then
    if [ $status != 0 ] || [ "$(tail -c 7 "$work/signals/p.svg")" != "</svg>" ]; then
      fail "SIG$signal ignored: status $status, or the picture not written"
    else
      ok "SIG$signal ignored: the picture written all the same"
    fi
  elif [ $status != $((128 + $(kill -l "$signal"))) ] ||
    [ "$(cat "$work/signals/p.svg")" != before ]; then
    fail "SIG$signal: status $status, or the picture before changed"
  else
    ok "SIG$signal: no temporary file, the picture before kept, ended by it"
  fi
}
signalled INT caught
signalled TERM caught
signalled HUP caught
signalled HUP ignored

exit $((failures > 0))

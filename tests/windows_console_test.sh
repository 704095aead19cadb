#!/usr/bin/env bash
# zervalon.exe at a console: wine runs it under tmux, wine's console drawn
# on tmux's terminal, send-keys types and capture-pane reads the screen.
# What pipes never reach is used here: GetConsoleMode's "a console", the
# virtual-terminal mode for the clears, the Ctrl-C handler and the flush of
# what was typed ahead.
# Usage: windows_console_test.sh WINE-RUN WINE PREFIX PROGRAM
# WINE-RUN is cmake/wine-run.sh, which makes the wine prefix PREFIX;
# without wine (WINE empty) or tmux the test is skipped (status 77).
set -euo pipefail
wine_run=$1 wine=$2 prefix=$3 program=$4
if [ -z "$wine" ] || [ ! -x "$wine" ]; then
  echo "wine not found: the console test is skipped"
  exit 77
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux not found: the console test is skipped"
  exit 77
fi

# The prefix made (the first start takes a while), and the program known to
# start, before anything is timed.
"$wine_run" "$wine" "$prefix" "$program" --version </dev/null >/dev/null

. "$(dirname "$0")/support/tmux.sh" zervalon-wine
# wine itself, not the helper, is what runs in the terminal, so that the
# console is the terminal's.  No display: the console is the terminal.
start=$(printf '%q ' env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$prefix" \
  WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' "$wine" "$program")
tmux_ new-session -d -x 100 -y 40 \
  "echo 'earlier shell work'; $start; echo \"exit status \$?\"; sleep 60"

# wine and its console starting: a minute at most.
shown=$(wait_for "Choose the desired operation:" 60)
grep -qxF "earlier shell work" <<<"$shown" &&
  fail "the clear left the earlier work on the screen" "$shown"
[ "$(sed -n 1p <<<"$shown")" = "Welcome to Zervalon" ] ||
  fail "the screen does not start with the welcome line" "$shown"

# A typo at the menu is told, and the choices are offered again.
type_line x
shown=$(wait_for "zervalon: expected a whole number for the menu choice")
[ "$(grep -A1 -xF "zervalon: expected a whole number for the menu choice" <<<"$shown" | tail -n 1)" = \
  "Choose the desired operation:" ] || fail "the choices are not offered again" "$shown"

# Choice 1 with z = 2 and c = 3: each clear leaves only the new screen.
for key in 1 1 2 0; do type_line $key; done
shown=$(wait_for "Input c")
[ "$(sed -n 1p <<<"$shown")" = "Input c" ] || fail "the clear left the screen of z" "$shown"
for key in 1 3 0; do type_line $key; done
shown=$(wait_for "where k is any integer")
expected=$'\nexp[2.07944+0k]exp[i0+1.77636e-015k]\nwhere k is any integer\nExit?[y/n]'
[ "$(trimmed "$shown")" = "$expected" ] ||
  fail "the result screen is not the formula and the exit question" "$shown"

# "no" answers n, and its "o" is not taken for the menu choice.
type_line no
wait_for "Choose the desired operation:" >/dev/null
sleep 0.5
shown=$(screen)
grep -q "zervalon:" <<<"$shown" && fail "the rest of \"no\" was read" "$shown"

# Choice 3 with z = 2+3i and r = 1/2000000000: a listing far too long to
# wait for, which Ctrl-C stops.
for key in 3 1 2 3 1 2000000000; do type_line $key; done
wait_for "[-0-9.e+]+\\+[-0-9.e+]+i" >/dev/null
# A "y" typed in haste while the values run, then Ctrl-C: the listing stops
# with a count, and the hasty "y" answers nothing.
type_line y
tmux_ send-keys C-c
shown=$(wait_for "Interrupted: [0-9]+ of 2000000000 values shown" 20)
[ "$(trimmed "$shown" | tail -n 2)" = \
  "$(grep -xE 'Interrupted: [0-9]+ of 2000000000 values shown' <<<"$shown")"$'\nExit?[y/n]' ] ||
  fail "the exit question does not follow the count" "$shown"
sleep 1
[ "$(count 'Exit?[y/n]')" = 1 ] || fail "something answered the exit question" "$(screen)"

type_line y
wait_for "exit status [0-9]+" 20 >/dev/null
status=$(screen | sed -n 's/^exit status //p')
[ "$status" = 0 ] || fail "the program ended with status $status" "$(screen)"
echo "console test passed under wine"

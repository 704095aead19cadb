#!/usr/bin/env bash
# The program in a real terminal: tmux runs it, send-keys types, and
# capture-pane reads what a person would see on the screen.
set -euo pipefail
program=$1
. "$(dirname "$0")/support/tmux.sh" zervalon-test

# Each result is drawn too, so the picture of the interrupted listing can
# be compared with the count on the screen.
picture=$(mktemp -d)
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$picture"' EXIT
tmux_ new-session -d -x 100 -y 40 \
  "echo 'earlier shell work'; $program --plot $picture/values.svg; echo \"exit status \$?\"; sleep 30"

wait_for "Choose the desired operation:" >/dev/null

# The first clear leaves the person's earlier work in the scroll-back.
tmux_ capture-pane -p -S - | grep -qxF "earlier shell work" ||
  fail "the scroll-back lost the earlier shell work" "$(tmux_ capture-pane -p -S -)"
shown=$(screen)
grep -qxF "earlier shell work" <<<"$shown" &&
  fail "the clear left the earlier work on the screen" "$shown"

# A stray letter at the menu is told, and the choices are offered again.
type_line x
shown=$(wait_for "zervalon: expected a whole number for the menu choice")
[ "$(grep -A1 -xF "zervalon: expected a whole number for the menu choice" <<<"$shown" | tail -n 1)" = \
  "Choose the desired operation:" ] || fail "the choices are not offered again" "$shown"

# A wrong choice: the message shows at the start of the new screen's first
# line, glued to the welcome text, and nothing of the old screen is left.
type_line 5
shown=$(wait_for "WRONG INPUTWelcome to Zervalon")
[ "$(sed -n 1p <<<"$shown")" = "WRONG INPUTWelcome to Zervalon" ] ||
  fail "the first line is not WRONG INPUTWelcome to Zervalon" "$shown"

# Choice 1 with z = 2 typed in the form the prompt shows, "2+0i": 2 and +0
# are a and b, and the "i" left over is not an input method.  It is told,
# the methods are offered again, and the session goes on with c = 3.
type_line 1
type_line 1
type_line 2+0i
shown=$(wait_for "zervalon: expected a whole number for the input method")
[ "$(grep -A1 -xF "zervalon: expected a whole number for the input method" <<<"$shown" | tail -n 1)" = \
  "Choose method of input" ] || fail "the methods are not offered again" "$shown"
for key in 1 3 0; do type_line $key; done
shown=$(wait_for "where k is any integer")
expected=$'\nexp[2.07944+0k]exp[i0+1.77636e-015k]\nwhere k is any integer\nExit?[y/n]'
[ "$(trimmed "$shown")" = "$expected" ] ||
  fail "the result screen is not the formula and the exit question" "$shown"

# "no" answers n; its "o" is not taken for the menu choice.
type_line no
wait_for "Choose the desired operation:" >/dev/null
sleep 0.3
shown=$(screen)
grep -q "zervalon:" <<<"$shown" && fail "the rest of \"no\" was read" "$shown"

# Choice 3 with z = 1: "abc" at n= is told and n is asked again; then a
# listing of two thousand million values, which an interrupt stops.
for key in 3 1 1 0; do type_line $key; done
type_line abc
shown=$(wait_for "zervalon: expected a whole number for n")
[ "$(trimmed "$shown" | tail -n 1)" = "n=" ] || fail "n is not asked again" "$shown"
type_line 1
type_line 2000000000
wait_for "[-0-9.e+]+\\+[-0-9.e+]+i" >/dev/null
# A "y" typed in haste while the values run, then Ctrl-C: the listing stops
# with a count, and the hasty "y" answers nothing.
type_line y
tmux_ send-keys C-c
wait_for "Interrupted: [0-9]+ of 2000000000 values shown" >/dev/null
# The exit question follows once the picture is written.
shown=$(wait_for 'Exit\?\[y/n\]')
[ "$(trimmed "$shown" | tail -n 2)" = \
  "$(grep -xE 'Interrupted: [0-9]+ of 2000000000 values shown' <<<"$shown")"$'\nExit?[y/n]' ] ||
  fail "the exit question does not follow the count" "$shown"
sleep 0.5
[ "$(count 'Exit?[y/n]')" = 1 ] || fail "something answered the exit question" "$(screen)"
# The picture draws only the values shown, and says so.
stopped=$(grep -oE 'Interrupted: [0-9]+' <<<"$shown" | grep -oE '[0-9]+')
grep -q "interrupted after $stopped of 2000000000 values" "$picture/values.svg" ||
  fail "the picture does not say the listing stopped after $stopped values" \
    "$(head -c 2000 "$picture/values.svg")"

# The nested loop's "y" brings back the outer question; a second one ends.
type_line y
for _ in $(seq 50); do [ "$(count 'Exit?[y/n]')" = 2 ] && break; sleep 0.1; done
[ "$(count 'Exit?[y/n]')" = 2 ] || fail "the outer loop did not ask again" "$(screen)"
type_line y
wait_for "exit status 0" >/dev/null
echo "terminal test passed"

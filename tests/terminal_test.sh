#!/usr/bin/env bash
# The program in a real terminal: tmux runs it, send-keys types, and
# capture-pane reads what a person would see on the screen.
set -euo pipefail
program=$1
export TERM=${TERM:-xterm}
tmux_() { tmux -L "zervalon-test-$$" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT

tmux_ new-session -d -x 100 -y 40 "$program; echo \"exit status \$?\"; sleep 30"

screen() { tmux_ capture-pane -p; }
# Waits until the screen holds the line $1, then prints the screen.
wait_for() {
  for _ in $(seq 100); do
    if screen | grep -qxF -- "$1"; then screen; return 0; fi
    sleep 0.1
  done
  echo "never saw the line: $1" >&2
  echo "the screen was:" >&2
  screen >&2
  exit 1
}
type_line() { tmux_ send-keys -l -- "$1"; tmux_ send-keys Enter; }
fail() { echo "$1" >&2; echo "the screen was:" >&2; printf '%s\n' "$2" >&2; exit 1; }

wait_for "Choose the desired operation:" >/dev/null

# A wrong choice: the message shows at the start of the new screen's first
# line, glued to the welcome text, and nothing of the old screen is left.
type_line 5
shown=$(wait_for "4)Solve the equation z^r=w for given complex w and rational r.")
[ "$(sed -n 1p <<<"$shown")" = "WRONG INPUTWelcome to Zervalon" ] ||
  fail "the first line is not WRONG INPUTWelcome to Zervalon" "$shown"

# Choice 1 with z = 2 and c = 3: the formula alone on a fresh screen.
for key in 1 1 2 0; do type_line $key; done
wait_for "Input c" >/dev/null
for key in 1 3 0; do type_line $key; done
shown=$(wait_for "where k is any integer")
expected=$'\nexp[2.07944+0k]exp[i0+1.77636e-015k]\nwhere k is any integer\nExit?[y/n]'
[ "$(sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' <<<"$shown")" = "$expected" ] ||
  fail "the result screen is not the formula and the exit question" "$shown"

# The nested loop's "y" brings back the outer question; a second one ends.
type_line y
shown=$(screen)
[ "$(grep -c 'Exit?\[y/n\]' <<<"$shown")" = 2 ] || {
  sleep 0.5
  shown=$(screen)
  [ "$(grep -c 'Exit?\[y/n\]' <<<"$shown")" = 2 ] ||
    fail "the outer loop did not ask again" "$shown"
}
type_line y
wait_for "exit status 0" >/dev/null
echo "terminal test passed"

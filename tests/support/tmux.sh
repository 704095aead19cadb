# The helpers of the tests that read a real terminal's screen: a tmux server
# of the test's own, which goes when the test ends, the screen read, lines
# waited for and typed.  Sourced with the server's name:
#   . "$(dirname "$0")/support/tmux.sh" NAME
# then tmux_ new-session -d -x 100 -y 40 "COMMAND" starts what is tested.
# shellcheck shell=bash

export TERM=${TERM:-xterm}
tmux_socket="$1-$$"
tmux_() { tmux -L "$tmux_socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT

screen() { tmux_ capture-pane -p; }
# Waits up to $2 seconds (10 unless given) until the screen holds a line
# matching the extended regular expression $1 (a whole line), then prints
# the screen.
wait_for() {
  local tries=$((${2:-10} * 10))
  for _ in $(seq "$tries"); do
    if screen | grep -qxE -- "$1"; then screen; return 0; fi
    sleep 0.1
  done
  echo "never saw the line: $1" >&2
  echo "the screen was:" >&2
  screen >&2
  exit 1
}
type_line() { tmux_ send-keys -l -- "$1"; tmux_ send-keys Enter; }
fail() { echo "$1" >&2; echo "the screen was:" >&2; printf '%s\n' "$2" >&2; exit 1; }
# The lines of a screen up to its last non-empty one.
trimmed() { sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' <<<"$1"; }
# How many lines of the screen hold $1.
count() { screen | grep -cF -- "$1" || true; }

# End-to-end test helpers: one program in a detached tmux pane of exactly
# 80 x 25, keys sent to it, its screen read back.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start "$workdir" "$bindir/veltarok" [args...]
#   e2e_wait_for "ГЛАВНОЕ МЕНЮ"
#   e2e_keys Down Down Enter        # tmux key names, one at a time
#   e2e_type "Текст"                # literal text, Cyrillic included
#   e2e_wait_exit; e2e_check_terminal_sane
#
# Every test gets its own tmux server (a private socket), so tests can run
# side by side; the server and the temporary files go when the script ends.

set -u

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX") || exit 1
E2E_SOCKET="e2e-$$-${RANDOM}"
E2E_TARGET="e2e:0.0"
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
# Longer than the programs' Esc delay, so an Esc is not read as Alt.
E2E_ESC_PAUSE=${E2E_ESC_PAUSE:-0.15}
export LANG=C.UTF-8

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# The screen as text, one line per row.
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_TARGET"; }
# Row N (from 1) of the screen.
e2e_row() { e2e_screen | sed -n "${1}p"; }
# A tmux format of the pane, e.g. '#{alternate_on}'.
e2e_pane() { e2e_tmux display-message -p -t "$E2E_TARGET" "$1"; }

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -e "$E2E_TMP/tmux.conf" ]; then
    echo "----- screen -----" >&2
    e2e_screen >&2
    echo "------------------" >&2
  fi
  exit 1
}

# e2e_start WORKDIR PROGRAM [ARGS...]: starts the program in WORKDIR. A
# wrapper notes the program's pid and the terminal modes before it, and
# after it ends its exit status and the modes again; then it echoes typed
# lines back ("E2E-GOT:line") to show the terminal still works.
e2e_start() {
  local workdir=$1
  shift
  cat >"$E2E_TMP/tmux.conf" <<CONF
set -g status off
set -g remain-on-exit on
set -g default-terminal xterm-256color
set -g escape-time 0
CONF
  cat >"$E2E_TMP/run.sh" <<WRAPPER
#!/bin/sh
stty -g >'$E2E_TMP/stty.before'
sh -c 'echo \$\$ >"\$0"; exec "\$@"' '$E2E_TMP/pid' "\$@"
echo \$? >'$E2E_TMP/status.tmp'
stty -g >'$E2E_TMP/stty.after'
mv '$E2E_TMP/status.tmp' '$E2E_TMP/status'
echo E2E-ENDED
while read -r line; do echo "E2E-GOT:\$line"; done
WRAPPER
  rm -f "$E2E_TMP/pid" "$E2E_TMP/status"
  e2e_tmux new-session -d -s e2e -x 80 -y 25 -c "$workdir" \
    -e TERM=xterm-256color -e LANG=C.UTF-8 -e LC_ALL= \
    sh "$E2E_TMP/run.sh" "$@" || e2e_fail "tmux could not start $*"
  local size
  size=$(e2e_pane '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || e2e_fail "pane is $size, not 80x25"
}

# e2e_keys KEY...: tmux key names (Enter, Escape, Up, Down, Left, Right,
# Home, End, PPage, NPage, BSpace, Tab, DC, M-s, C-c) or plain characters,
# sent one at a time.
e2e_keys() {
  local key
  for key in "$@"; do
    e2e_tmux send-keys -t "$E2E_TARGET" "$key" || e2e_fail "could not send $key"
    if [ "$key" = Escape ]; then sleep "$E2E_ESC_PAUSE"; fi
  done
}

# e2e_type TEXT: the text typed as it stands (UTF-8).
e2e_type() { e2e_tmux send-keys -t "$E2E_TARGET" -l -- "$1" || e2e_fail "could not type $1"; }

# e2e_wait_for TEXT [SECONDS]: until the text is on the screen; fails with
# the screen shown when it does not come.
e2e_wait_for() {
  local text=$1 limit=$(( ${2:-$E2E_TIMEOUT} * 10 )) i
  for ((i = 0; i < limit; i++)); do
    e2e_screen | grep -F -q -- "$text" && return 0
    sleep 0.1
  done
  e2e_fail "timed out waiting for \"$text\""
}

# e2e_wait_gone TEXT [SECONDS]: until the text has left the screen.
e2e_wait_gone() {
  local text=$1 limit=$(( ${2:-$E2E_TIMEOUT} * 10 )) i
  for ((i = 0; i < limit; i++)); do
    e2e_screen | grep -F -q -- "$text" || return 0
    sleep 0.1
  done
  e2e_fail "timed out waiting for \"$text\" to go"
}

# The program's pid.
e2e_pid() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ -s "$E2E_TMP/pid" ] && { cat "$E2E_TMP/pid"; return 0; }
    sleep 0.1
  done
  e2e_fail "the program did not start"
}

# True once the program has ended.
e2e_ended() { [ -e "$E2E_TMP/status" ]; }

# e2e_wait_exit [SECONDS]: waits for the program's end, prints its status.
e2e_wait_exit() {
  local limit=$(( ${1:-$E2E_TIMEOUT} * 10 )) i
  for ((i = 0; i < limit; i++)); do
    e2e_ended && { cat "$E2E_TMP/status"; return 0; }
    sleep 0.1
  done
  e2e_fail "the program did not end"
}

# e2e_signal SIGNAL: sends a signal to the program.
e2e_signal() { kill "-$1" "$(e2e_pid)" || e2e_fail "could not send SIG$1"; }

# After the program ended: the terminal modes are as before it, the main
# screen is back with a visible cursor, and a typed line arrives whole.
e2e_check_terminal_sane() {
  e2e_ended || e2e_fail "the program is still running"
  cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after" ||
    e2e_fail "terminal modes changed: $(cat "$E2E_TMP/stty.before") -> $(cat "$E2E_TMP/stty.after")"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "still on the alternate screen"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "the cursor is hidden"
  e2e_wait_for E2E-ENDED
  e2e_type "sane line"
  e2e_keys Enter
  e2e_wait_for "E2E-GOT:sane line"
}

# Ends the session (the program with it).
e2e_kill() { e2e_tmux kill-session -t e2e >/dev/null 2>&1; }

# End-to-end test helpers: one program in a detached tmux pane of exactly
# 80 x 25 (or another size a test asks for), keys sent to it, its screen
# read back.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start "$workdir" "$bindir/veltarok" [args...]
#   e2e_wait_for "ГЛАВНОЕ МЕНЮ"
#   e2e_keys Down Down Enter        # tmux key names, one at a time
#   e2e_type "Текст"                # literal text, Cyrillic included
#   e2e_wait_exit; e2e_check_terminal_sane
#
#   e2e_expect_at 65 1 "Файл:"      # text at a column and row
#   e2e_expect_colors 7 73 8 "0 7"  # colours of a span's non-blank cells
#   e2e_resize 60 20                # the window changes size
#   e2e_start_shell "$workdir"; e2e_run "$bindir/veltarok"; ...; e2e_check_shell_sane
#
# Every test gets its own tmux server (a private socket), so tests can run
# side by side; the server and the temporary files go when the script ends.

set -u

# Without tmux the end-to-end tests cannot run: skipped, not failed.
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed" >&2
  exit 77
fi

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXXXX") || exit 1
E2E_SOCKET="e2e-$$-${RANDOM}"
E2E_SOCKETS=("$E2E_SOCKET")
E2E_TARGET="e2e:0.0"
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
# Longer than the programs' Esc delay, so an Esc is not read as Alt.
E2E_ESC_PAUSE=${E2E_ESC_PAUSE:-0.15}
export LANG=C.UTF-8

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f "$E2E_TMP/tmux.conf" "$@"; }

e2e_cleanup() {
  local socket
  for socket in "${E2E_SOCKETS[@]}"; do
    tmux -L "$socket" kill-server >/dev/null 2>&1
    # The server leaves its socket file behind.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
  done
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

# The pane's locale, further NAME=value settings for its environment and
# its size; a test may change them before e2e_start or e2e_start_shell.
E2E_LANG=C.UTF-8
E2E_LC_ALL=
E2E_ENV=()
E2E_SIZE=80x25

e2e_write_conf() {
  cat >"$E2E_TMP/tmux.conf" <<CONF
set -g status off
set -g remain-on-exit on
set -g default-terminal xterm-256color
set -g escape-time 0
CONF
}

# The wrapper around the program: it notes the program's pid and the
# terminal modes before it, and after it ends its exit status and the modes
# again. With "echo" it then echoes typed lines back ("E2E-GOT:line").
e2e_write_wrapper() {
  cat >"$E2E_TMP/run.sh" <<WRAPPER
#!/bin/sh
stty -g >'$E2E_TMP/stty.before'
sh -c 'echo \$\$ >"\$0"; exec "\$@"' '$E2E_TMP/pid' "\$@"
echo \$? >'$E2E_TMP/status.tmp'
stty -g >'$E2E_TMP/stty.after'
mv '$E2E_TMP/status.tmp' '$E2E_TMP/status'
WRAPPER
  if [ "${1:-}" = echo ]; then
    cat >>"$E2E_TMP/run.sh" <<'WRAPPER'
echo E2E-ENDED
while read -r line; do echo "E2E-GOT:$line"; done
WRAPPER
  fi
  rm -f "$E2E_TMP/pid" "$E2E_TMP/status"
}

# e2e_new_session WORKDIR COMMAND [ARGS...]: the session "e2e" of
# E2E_SIZE (80 x 25 unless a test says otherwise) running the command in
# WORKDIR.
e2e_new_session() {
  local workdir=$1 setting
  shift
  local settings=(-e TERM=xterm-256color -e LANG="$E2E_LANG" -e LC_ALL="$E2E_LC_ALL")
  for setting in "${E2E_ENV[@]}"; do settings+=(-e "$setting"); done
  # A server already used gets no second session: one ending may not have
  # finished yet, so each session has a server of its own.
  if [ -e "$E2E_TMP/tmux.conf" ]; then
    E2E_SOCKET="e2e-$$-${RANDOM}-${#E2E_SOCKETS[@]}"
    E2E_SOCKETS+=("$E2E_SOCKET")
  fi
  e2e_write_conf
  e2e_tmux new-session -d -s e2e -x "${E2E_SIZE%x*}" -y "${E2E_SIZE#*x}" -c "$workdir" "${settings[@]}" "$@" ||
    e2e_fail "tmux could not start $*"
  local size
  size=$(e2e_pane '#{pane_width}x#{pane_height}')
  [ "$size" = "$E2E_SIZE" ] || e2e_fail "pane is $size, not $E2E_SIZE"
}

# e2e_start WORKDIR PROGRAM [ARGS...]: starts the program in WORKDIR as the
# pane's own process, through the wrapper with the echo loop.
e2e_start() {
  local workdir=$1
  shift
  e2e_write_wrapper echo
  e2e_new_session "$workdir" sh "$E2E_TMP/run.sh" "$@"
}

# e2e_start_shell WORKDIR: an interactive bash without start-up files in
# the pane, its prompt "e2e$ "; e2e_run then starts programs from it.
e2e_start_shell() {
  local E2E_ENV=("${E2E_ENV[@]}" 'PS1=e2e$ ' HISTFILE=/dev/null)
  e2e_new_session "$1" bash --norc --noprofile -i
  e2e_wait_for 'e2e$'
}

# e2e_run PROGRAM [ARGS...]: typed into the shell of e2e_start_shell; the
# program runs through the wrapper without the echo loop, the shell
# prompts again when it ends.
e2e_run() {
  e2e_write_wrapper
  local line="sh $E2E_TMP/run.sh" arg
  for arg in "$@"; do line+=" $(printf '%q' "$arg")"; done
  e2e_type "$line"
  e2e_keys Enter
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

# After a program started by e2e_run ended: the modes are as before it, the
# main screen is back with a visible cursor, the shell echoes a typed line
# and runs it, and the terminal is in canonical mode with echo.
e2e_check_shell_sane() {
  e2e_ended || e2e_fail "the program is still running"
  cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after" ||
    e2e_fail "terminal modes changed: $(cat "$E2E_TMP/stty.before") -> $(cat "$E2E_TMP/stty.after")"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "still on the alternate screen"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "the cursor is hidden"
  e2e_type 'echo ok-$((1+1))'
  e2e_keys Enter
  e2e_wait_for_line "ok-2"
  e2e_type "stty -a >$E2E_TMP/stty.a; echo stty-\$((2+2))"
  e2e_keys Enter
  e2e_wait_for_line "stty-4"
  local mode
  for mode in icanon echo isig icrnl opost; do
    tr -s ' ;\n' '\n' <"$E2E_TMP/stty.a" | grep -q -x -- "$mode" ||
      e2e_fail "the terminal lacks $mode: $(cat "$E2E_TMP/stty.a")"
  done
}

# e2e_wait_for_line TEXT [SECONDS]: until a screen row is exactly TEXT.
e2e_wait_for_line() {
  local text=$1 limit=$(( ${2:-$E2E_TIMEOUT} * 10 )) i
  for ((i = 0; i < limit; i++)); do
    e2e_screen | grep -F -x -q -- "$text" && return 0
    sleep 0.1
  done
  e2e_fail "timed out waiting for a row \"$text\""
}

# e2e_text_at COLUMN ROW TEXT: what the screen shows from that place, as
# many characters as TEXT has (counted as characters, not bytes).
e2e_text_at() {
  e2e_screen | perl -CSA -e '
    my ($column, $row, $text) = @ARGV;
    my @rows = <STDIN>;
    my $line = $rows[$row - 1] // "";
    chomp $line;
    $line .= " " x 80;  # capture drops trailing blanks
    print substr($line, $column - 1, length $text);' "$1" "$2" "$3"
}

# e2e_expect_at COLUMN ROW TEXT: the screen shows TEXT from that place on.
e2e_expect_at() {
  local shown
  shown=$(e2e_text_at "$1" "$2" "$3")
  [ "$shown" = "$3" ] || e2e_fail "($1,$2) shows \"$shown\", not \"$3\""
}

# Reads "capture-pane -e" and follows its colour changes. With "cells" it
# prints each row as its cells "CHAR/FG/BG" (FG "-" for a blank: the
# terminal may clear blanks with any foreground); with "colors FIRST LAST
# ROW" the distinct "FG BG" pairs of the non-blank cells of that span,
# sorted. Colours are the terminal's numbers (0 black, 1 red, 2 green,
# 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 their bright forms;
# bold counts as bright), "d" the default.
E2E_SGR_PERL='
  my ($mode, $first, $last, $want) = @ARGV;
  local $/;
  my $s = <STDIN>;
  my ($fg, $bg, $bold, $row, $column) = ("d", "d", 0, 1, 1);
  my (%seen, @cells);
  my $pick = sub {
    my ($params, $i) = @_;
    my $kind = $params->[$$i + 1] // "";
    if ($kind eq "5") { $$i += 2; return $params->[$$i] // "d"; }
    if ($kind eq "2") { $$i += 4; return "rgb"; }
    return "d";
  };
  while ($s =~ /\G(?:\e\[([0-9;:]*)m|(\n)|(.))/gs) {
    my ($sgr, $newline, $char) = ($1, $2, $3);
    if (defined $sgr) {
      my @p = split /[;:]/, $sgr;
      @p = (0) unless @p;
      for (my $i = 0; $i < @p; $i++) {
        my $n = $p[$i] eq "" ? 0 : $p[$i];
        if ($n == 0) { ($fg, $bg, $bold) = ("d", "d", 0); }
        elsif ($n == 1) { $bold = 1; }
        elsif ($n == 22) { $bold = 0; }
        elsif ($n >= 30 && $n <= 37) { $fg = $n - 30; }
        elsif ($n == 38) { $fg = $pick->(\@p, \$i); }
        elsif ($n == 39) { $fg = "d"; }
        elsif ($n >= 40 && $n <= 47) { $bg = $n - 40; }
        elsif ($n == 48) { $bg = $pick->(\@p, \$i); }
        elsif ($n == 49) { $bg = "d"; }
        elsif ($n >= 90 && $n <= 97) { $fg = $n - 90 + 8; }
        elsif ($n >= 100 && $n <= 107) { $bg = $n - 100 + 8; }
      }
    } elsif (defined $newline) {
      print join(" ", @cells), "\n" if $mode eq "cells";
      @cells = ();
      $row++;
      $column = 1;
    } else {
      my $shown = ($bold && $fg =~ /^[0-7]$/) ? $fg + 8 : $fg;
      $shown = "-" if $char eq " ";
      push @cells, "$char/$shown/$bg";
      $seen{"$shown $bg"} = 1
        if $mode eq "colors" && $row == $want && $column >= $first && $column <= $last && $char ne " ";
      $column++;
    }
  }
  print map { "$_\n" } sort keys %seen if $mode eq "colors";
'

# e2e_cells: the screen with its colours, one row a line (see above).
e2e_cells() { e2e_tmux capture-pane -e -p -t "$E2E_TARGET" | perl -CSA -e "$E2E_SGR_PERL" cells; }

# e2e_colors FIRST LAST ROW: the colours of the non-blank cells of columns
# FIRST..LAST of the row, each distinct pair once as "FG BG", sorted.
e2e_colors() { e2e_tmux capture-pane -e -p -t "$E2E_TARGET" | perl -CSA -e "$E2E_SGR_PERL" colors "$@"; }

# e2e_expect_colors FIRST LAST ROW "FG BG": every non-blank cell of the span
# has these colours.
e2e_expect_colors() {
  local got
  got=$(e2e_colors "$1" "$2" "$3")
  [ "$got" = "$4" ] || e2e_fail "columns $1-$2 of row $3 are in colours [$(echo $got)], not [$4]"
}

# e2e_wait_colors FIRST LAST ROW "FG BG" [SECONDS]: until the span has them.
e2e_wait_colors() {
  local limit=$(( ${5:-$E2E_TIMEOUT} * 10 )) i
  for ((i = 0; i < limit; i++)); do
    [ "$(e2e_colors "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.1
  done
  e2e_expect_colors "$@"
}

# e2e_resize COLUMNS ROWS: the window, and with it the pane, gets that size.
e2e_resize() {
  e2e_tmux set -g window-size manual >/dev/null || e2e_fail "could not fix the window size"
  e2e_tmux resize-window -t e2e -x "$1" -y "$2" || e2e_fail "could not resize to $1x$2"
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$(e2e_pane '#{pane_width}x#{pane_height}')" = "$1x$2" ] && return 0
    sleep 0.1
  done
  e2e_fail "the pane did not become $1x$2"
}

# Ends the session's server, the program with it.
e2e_kill() { e2e_tmux kill-server >/dev/null 2>&1; }

# e2e_retype TEXT: a name field just opened on an initial text gets TEXT
# instead.
e2e_retype() {
  local i
  e2e_keys End
  for ((i = 0; i < 8; i++)); do e2e_keys BSpace; done
  e2e_type "$1"
}

# e2e_leave_veltarok: Esc at the main menu and "Да" to the exit question;
# the program ends with status 0, and its server with it.
e2e_leave_veltarok() {
  e2e_keys Escape
  e2e_wait_for "Вы действительно хотите выйти из программы?"
  e2e_keys Right Enter
  local status
  status=$(e2e_wait_exit)
  [ "$status" = 0 ] || e2e_fail "veltarok ended with status $status"
  e2e_kill
}

# On a terminal of eight colours (TERM=xterm) the screens keep their look:
# bright foregrounds become bold, no colour beyond the first eight is sent.
# Usage: bash eight_colours_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: eight_colours_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
workdir="$E2E_TMP/work"
mkdir "$workdir"
[ "$(TERM=xterm tput colors 2>/dev/null)" = 8 ] || e2e_fail "the terminfo entry xterm does not have eight colours here"

# tmux sets the pane's TERM itself; the program is given another.
e2e_start "$workdir" env TERM=xterm "$bindir/veltarok"
e2e_wait_for "подтверждение <Enter>"

# Seen through the bold attribute, the colours are those of the PC.
e2e_expect_colors 1 15 1 "11 4"    # yellow on blue: the signature
e2e_expect_colors 20 60 3 "11 1"   # yellow on red: the title box
e2e_expect_colors 16 19 2 "7 4"    # the desktop
e2e_expect_colors 2 12 25 "0 7"    # the status line's text
e2e_expect_colors 14 30 25 "1 7"   # and its keys in red
e2e_expect_colors 14 60 8 "0 7"    # the highlighted menu item
raw=$(e2e_tmux capture-pane -e -p -t "$E2E_TARGET")
printf '%s' "$raw" | grep -q -e $'\e\\[\\(1;\\|[0-9;]*;1;\\|[0-9;]*;1m\\|1m\\)' || e2e_fail "no bold on an eight-colour terminal"
if printf '%s' "$raw" | grep -q -e $'\e\\[[0-9;]*\\(38;5\\|48;5\\|9[0-7]\\|10[0-7]\\)'; then
  e2e_fail "colours beyond the first eight were used: $(printf '%s' "$raw" | grep -o $'\e\\[[0-9;]*m' | sort -u | tr '\n' ' ')"
fi

e2e_keys Escape Right Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "veltarok ended with status $status"
e2e_check_terminal_sane
echo "eight colours test passed"

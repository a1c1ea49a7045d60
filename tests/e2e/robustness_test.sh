# The programs survive what a real terminal does to them: a window too
# small and enlarged again, keys and mouse reports they do not use,
# locales other than UTF-8, and SIGTERM in the middle of a dialog - and
# the shell they were started from works normally afterwards.
# Usage: bash robustness_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: robustness_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
[ -x "$bindir/k_sunduk" ] || e2e_fail "no program $bindir/k_sunduk"
workdir="$E2E_TMP/work"
mkdir "$workdir"

# expect_screen FILE: the screen, colours included, is again as in FILE.
expect_screen() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    e2e_cells | cmp -s - "$1" && return 0
    sleep 0.1
  done
  diff <(e2e_cells | tr " " "\n") <(tr " " "\n" <"$1") | head -20 >&2
  e2e_fail "the screen differs from $1"
}
bar_on() { e2e_wait_colors 7 73 "$1" "0 7"; }

e2e_start_shell "$workdir"
e2e_run "$bindir/veltarok"
e2e_wait_for "подтверждение <Enter>"  # the status line is drawn last
bar_on 8
e2e_cells >"$E2E_TMP/menu.screen"
e2e_screen >"$E2E_TMP/menu.text"

# Too small a window: only the notice. Enlarged: the whole screen again,
# at the top left of a larger window.
e2e_resize 60 20
e2e_wait_for "Нужно 80 x 24: окно терминала мало. Esc - выход"
e2e_wait_gone "ВЫХОД ИЗ VELTAROK"
[ "$(e2e_screen | grep -c '[^[:space:]]')" = 1 ] || e2e_fail "more than the notice is shown"
e2e_resize 80 25
expect_screen "$E2E_TMP/menu.screen"
e2e_resize 100 30
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  e2e_screen | head -25 | cmp -s - "$E2E_TMP/menu.text" &&
    [ -z "$(e2e_screen | tail -n +26 | tr -d '[:space:]')" ] && break
  sleep 0.1
done
((i < E2E_TIMEOUT * 10)) || e2e_fail "the 100x30 window does not show the screen at its top left alone"
e2e_resize 80 25
expect_screen "$E2E_TMP/menu.screen"

# Keys the main menu does not use change nothing: function keys, Insert,
# control letters (Backspace, Tab, Enter and Esc aside), mouse reports in
# the SGR and the X10 form. The bar's trip down and back shows that all
# of them were read.
e2e_keys F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 IC
e2e_keys C-a C-b C-c C-d C-e C-f C-g C-k C-l C-n C-o C-p C-q C-r C-s C-t C-u C-v C-w C-x C-y C-z 'C-\' 'C-]'
e2e_tmux send-keys -t "$E2E_TARGET" -H 1b 5b 3c 30 3b 31 30 3b 35 4d 1b 5b 3c 30 3b 31 30 3b 35 6d ||
  e2e_fail "could not send an SGR mouse click"
e2e_tmux send-keys -t "$E2E_TARGET" -H 1b 5b 4d 20 2a 25 1b 5b 4d 23 2a 25 ||
  e2e_fail "could not send an X10 mouse click"
e2e_keys Down
bar_on 9
e2e_keys Up
bar_on 8
expect_screen "$E2E_TMP/menu.screen"

# SIGTERM while the exit question waits for its answer.
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_signal TERM
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "after SIGTERM veltarok ended with status $status, not 143"
e2e_check_shell_sane
e2e_kill

# K_Sunduk starts and leaves on SIGTERM as cleanly.
project="$E2E_TMP/project"
mkdir "$project"
e2e_start "$project" "$bindir/k_sunduk"
e2e_wait_for 'Программа "СОХРАНЕНИЕ КОПИЙ"'
e2e_signal TERM
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "after SIGTERM k_sunduk ended with status $status, not 143"
e2e_check_terminal_sane
e2e_kill

# The plain C locale: the same screen as under UTF-8.
E2E_LANG=C E2E_LC_ALL=C
e2e_start "$workdir" "$bindir/veltarok"
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
expect_screen "$E2E_TMP/menu.screen"
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_keys Right Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "under LANG=C veltarok ended with status $status"
e2e_wait_for "Good Bye..."
e2e_check_terminal_sane
e2e_kill

# KOI8-R: the system's locale when it has one, else one built here. The
# program then writes KOI8-R; converted as a KOI8-R terminal would show
# it, its output must draw the same screen as under UTF-8.
koi8=$(locale -a 2>/dev/null | grep -i -m 1 -E '^[a-z_]+\.koi8-?r$')
if [ -z "$koi8" ] && command -v localedef >/dev/null &&
  mkdir -p "$E2E_TMP/locales" &&
  localedef -i ru_RU -f KOI8-R "$E2E_TMP/locales/ru_RU.KOI8-R" >/dev/null 2>&1; then
  koi8=ru_RU.KOI8-R
  E2E_ENV=(LOCPATH="$E2E_TMP/locales")
fi
if [ -n "$koi8" ]; then
  E2E_LANG=$koi8 E2E_LC_ALL=
  e2e_start_shell "$workdir"
  e2e_tmux pipe-pane -o -t "$E2E_TARGET" "cat >'$E2E_TMP/koi8.out'" || e2e_fail "could not record the pane"
  e2e_run "$bindir/veltarok"
  # The status line ends the drawing of the menu; what was written up to
  # then is kept for the replay (leaving clears the last row).
  hint=$(printf 'подтверждение' | iconv -f UTF-8 -t KOI8-R) || e2e_fail "iconv lacks KOI8-R"
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    cp "$E2E_TMP/koi8.out" "$E2E_TMP/koi8.drawn" 2>/dev/null &&
      perl -0777 -ne 'exit(/\Q'"$hint"'\E.*<Enter>/s ? 0 : 1)' "$E2E_TMP/koi8.drawn" && break
    sleep 0.1
  done
  ((i < E2E_TIMEOUT * 10)) || e2e_fail "under $koi8 the menu was not drawn"
  e2e_signal TERM
  status=$(e2e_wait_exit)
  [ "$status" = 143 ] || e2e_fail "under $koi8 veltarok ended with status $status, not 143"
  e2e_check_shell_sane
  # The drawing, converted as a KOI8-R terminal reads it, replayed in a
  # second pane.
  perl -0777 -ne 'print $1 if /(\e\[\?1049h.*)/s' "$E2E_TMP/koi8.drawn" |
    iconv -f KOI8-R -t UTF-8 >"$E2E_TMP/koi8.utf8" || e2e_fail "the KOI8-R output does not convert"
  e2e_tmux new-session -d -s replay -x 80 -y 25 "cat '$E2E_TMP/koi8.utf8'; exec sleep 60" ||
    e2e_fail "no replay pane"
  E2E_TARGET=replay:0.0
  e2e_wait_for "Перемещение"
  expect_screen "$E2E_TMP/menu.screen"
  E2E_TARGET=e2e:0.0
else
  echo "no KOI8-R locale: only the C locale was tried"
fi
echo "robustness test passed"

# A terminal too small even for the window of 24 rows (80 x 23 here):
# the notice says what size is needed and that Esc leaves, and stays
# readable down to 10 x 5; Esc or Ctrl-C there ends the program as its
# confirmed exit does (K_Sunduk writes its description only once its
# screen has been seen), and the terminal works normally afterwards.
# Usage: bash small_terminal_test.sh BINDIR
source "$(dirname "$0")/lib.sh"

bindir=${1:?usage: small_terminal_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
[ -x "$bindir/k_sunduk" ] || e2e_fail "no program $bindir/k_sunduk"
workdir="$E2E_TMP/work"
mkdir "$workdir"
notice="Нужно 80 x 24: окно терминала мало. Esc - выход"

# expect_rows LINE...: the screen shows exactly these rows, nothing else.
expect_rows() {
  local expected i
  expected=$(printf '%s\n' "$@")
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ "$(e2e_screen | sed -e 's/ *$//' -e '/^$/d')" = "$expected" ] && return 0
    sleep 0.1
  done
  e2e_fail "the screen does not show only: $*"
}

# VELTAROK from a shell: the notice at 80 x 23, wrapped at 10 x 5, Esc.
E2E_SIZE=80x23
e2e_start_shell "$workdir"
e2e_run "$bindir/veltarok"
expect_rows "$notice"
e2e_resize 10 5
expect_rows "Нужно" "80 x 24." "Esc -" "выход"
e2e_resize 79 25
expect_rows "$notice"
e2e_keys Escape
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Esc at the notice ended veltarok with status $status, not 0"
e2e_wait_for "Good Bye..."
e2e_check_shell_sane
e2e_kill

# K_Sunduk only started where the screen never showed: Ctrl-C leaves
# the folder without a ksd_info.
e2e_start "$workdir" "$bindir/k_sunduk"
expect_rows "$notice"
e2e_keys C-c
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "Ctrl-C at the notice ended k_sunduk with status $status, not 0"
[ ! -e "$workdir/ksd_info" ] || e2e_fail "k_sunduk wrote ksd_info though its screen was never seen"
e2e_wait_for "Good Bye..."
e2e_check_terminal_sane
e2e_kill

# leave_seen_ksunduk FOLDER: K_Sunduk started there at full size, then
# left with Esc at the notice once the terminal became too small; its
# exit status in $status.
leave_seen_ksunduk() {
  E2E_SIZE=80x25
  e2e_start "$1" "$bindir/k_sunduk"
  e2e_wait_for "СОХРАНЕНИЕ КОПИЙ"
  e2e_resize 80 23
  expect_rows "$notice"
  e2e_keys Escape
  status=$(e2e_wait_exit)
}

# Once the screen has been seen, leaving at the notice writes the
# description first, as the confirmed exit does.
leave_seen_ksunduk "$workdir"
[ "$status" = 0 ] || e2e_fail "Esc at the notice ended k_sunduk with status $status, not 0"
[ -f "$workdir/ksd_info" ] || e2e_fail "k_sunduk left without writing ksd_info"
head -n 1 "$workdir/ksd_info" | iconv -f CP866 -t UTF-8 | grep -q "Файл параметров для программы K_Sunduk 1.00" ||
  e2e_fail "ksd_info is not a description"
e2e_wait_for "Good Bye..."
e2e_check_terminal_sane
e2e_kill

# Where the description cannot be written, leaving says why and ends with
# the error number as its status, the terminal given back all the same.
mkdir -p "$E2E_TMP/locked/ksd_info"
leave_seen_ksunduk "$E2E_TMP/locked"
[ "$status" = 21 ] || e2e_fail "k_sunduk ended with status $status, not 21 (EISDIR)"
e2e_wait_for "ОШИБКА!!! Файл 'ksd_info': это каталог (код 21)"
e2e_check_terminal_sane
e2e_kill
echo "small terminal test passed"

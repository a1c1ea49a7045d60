# K_Sunduk's copy screen in a real terminal, stopped while it copies (the
# program stops itself at its second file where KSUNDUK_STOP_AT asks it
# to): Ctrl-C stops the copy, the log says so and the form comes back; a
# stop signal ends the program with 128 + the signal. Neither leaves a copy
# folder or a temporary entry, and the earlier copy stays as it was.
# Usage: bash ksunduk_stop_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1
source "$(dirname "$0")/../cli/ksunduk_lib.sh" || exit 1

bindir=${1:?usage: ksunduk_stop_test.sh BINDIR}
[ -x "$bindir/k_sunduk" ] || e2e_fail "no program $bindir/k_sunduk"
project="$E2E_TMP/project"
mkdir -p "$project/05_01_02.KSD"
for i in 1 2 3 4 5; do printf 'unit u%s;\r\n' "$i" >"$project/u$i.pas"; done
description 05_01_02 "stop" "*.*" >"$project/ksd_info"
printf 'unit u1; { old }\r\n' >"$project/05_01_02.KSD/u1.pas"
cp "$project/ksd_info" "$project/05_01_02.KSD/ksd_info"
# The project as it was: the copy form's answers never change it.
state() { (cd "$project" && find . -mindepth 1 -printf '%p %s %T@\n' | sort && cat 05_01_02.KSD/*); }
before=$(state)

# start_copy SIGNAL: the program in the project, the copy started from the
# form ("Да" to both questions), stopped at its second file.
start_copy() {
  E2E_ENV=("KSUNDUK_STOP_AT=file:2:$1")
  e2e_start "$project" "$bindir/k_sunduk"
  e2e_wait_for "Информация об авторе"
  e2e_keys Enter
  e2e_wait_for "СОЗДАНИЕ КОПИИ"
  local i
  for ((i = 0; i < 11; i++)); do e2e_keys Down; done
  e2e_keys Enter
  e2e_wait_for "Вы действительно хотите создать копию?"
  e2e_keys Right Enter
  e2e_wait_for "Катлог существует. Хотите удалить каталог и перезаписать?"
  e2e_keys Right Enter
  e2e_wait_for "Are you sure (Y/N)?"
  e2e_keys y
}

expect_nothing_left() {
  [ "$(state)" = "$before" ] || e2e_fail "$1: the project or its copy changed"
  [ -z "$(find "$project" -name '.~*')" ] || e2e_fail "$1: temporaries stayed: $(find "$project" -name '.~*')"
}

# Ctrl-C typed while the program is stopped is read as soon as it goes on.
start_copy STOP
pid=$(e2e_pid)
for ((i = 0; i < 100; i++)); do
  [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = T ] && break
  sleep 0.05
done
e2e_keys C-c
sleep 0.5  # tmux hands the key to the terminal on its own time
kill -CONT "$pid"
e2e_wait_for "Копирование прервано"
e2e_wait_for "Нажмите любую клавишу..."
expect_nothing_left "Ctrl-C"
e2e_keys x
e2e_wait_for "СОЗДАНИЕ КОПИИ"
e2e_keys Escape
e2e_wait_for "Информация об авторе"
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_keys Right Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "k_sunduk ended with status $status after Ctrl-C"
before=$(state)  # ksd_info is written at the exit, as always

# A stop signal during the copy ends the program once the copy is undone.
start_copy TERM
status=$(e2e_wait_exit)
[ "$status" = 143 ] || e2e_fail "k_sunduk ended with status $status, not 143"
expect_nothing_left "SIGTERM"
e2e_check_terminal_sane
echo "k_sunduk stop test passed"

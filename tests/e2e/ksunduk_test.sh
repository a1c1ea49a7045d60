# K_Sunduk end to end in a temporary project: describe the project, create
# a copy, change the project, list the copies, restore one, and find the
# restored files and description.
# Usage: bash ksunduk_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: ksunduk_test.sh BINDIR}
[ -x "$bindir/k_sunduk" ] || e2e_fail "no program $bindir/k_sunduk"
project="$E2E_TMP/project"
mkdir -p "$project/Sub"
printf 'program main;\r\n' >"$project/Main.PAS"
printf 'unit util;\r\n' >"$project/util.pas"
printf 'read me\r\n' >"$project/README.txt"
printf '1 2 3\r\n' >"$project/Data.DAT"
printf 'scratch\r\n' >"$project/junk.tmp"
printf 'unit inner;\r\n' >"$project/Sub/inner.pas"

# down N: the menu bar N items further.
down() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Down; done; }
# erase N: N characters deleted from the start of a field just opened.
erase() { local i; for ((i = 0; i < $1; i++)); do e2e_keys DC; done; }
expect_screen() { e2e_screen | grep -F -q -- "$1" || e2e_fail "the screen lacks \"$1\""; }

e2e_start "$project" "$bindir/k_sunduk"
e2e_wait_for 'Программа "СОХРАНЕНИЕ КОПИЙ"'
e2e_wait_for "Информация об авторе"

# The description form.
e2e_keys Enter
e2e_wait_for "СОЗДАНИЕ КОПИИ"
e2e_wait_for "Существует 1 типов"
e2e_keys Enter; e2e_type "Kassa"; e2e_keys Enter                # 1 name
down 1; e2e_keys Enter Enter                                    # 2 version: 1.00
down 1; e2e_keys Enter; e2e_type "gcc 12"; e2e_keys Enter     # 3 environment
down 1; e2e_keys Enter Enter                                    # 4 date: today
down 1; e2e_keys Enter Enter                                    # 5 time: now
today=$(date +%d_%m_%y)
e2e_wait_for "Дата сохранения: $today"
e2e_wait_for "Каталог сохрнения: $today.KSD"
down 1; e2e_keys Enter; erase 12; e2e_type "Copy1.ksd"; e2e_keys Enter   # 6 directory
e2e_wait_for "Каталог сохрнения: Copy1.ksd "
# Masks: the first becomes *.PAS, two more are added.
down 3; e2e_keys Enter                                          # 9 edit a mask
e2e_wait_for "Введите номер маски?"
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Маска: *.*"
erase 3; e2e_type "*.PAS"; e2e_keys Enter
down 1; e2e_keys Enter; e2e_type "readme.*"; e2e_keys Enter     # 10 add
e2e_keys Enter; e2e_type "*.dat"; e2e_keys Enter                # 10 add
e2e_wait_for "Существует 3 типов"
e2e_wait_for "│*.dat"

# Create the copy.
down 2; e2e_keys Enter                                          # 12
e2e_wait_for "Вы действительно хотите создать копию?"
e2e_keys Right Enter
e2e_wait_for "ПРОТОКОЛ КОПИРОВАНИЯ"
e2e_wait_for "Нажмите любую клавишу..."
expect_screen "2 file(s) copied"
expect_screen "Main.PAS"
e2e_keys x
e2e_wait_for "СОЗДАНИЕ КОПИИ"

copy="$project/Copy1.ksd"
[ -d "$copy" ] || e2e_fail "no copy directory"
got=$(cd "$copy" && ls -A | sort | tr '\n' ' ')
want=$(printf '%s\n' Data.DAT KSD_LIST Main.PAS README.txt ksd_info util.pas | sort | tr '\n' ' ')
[ "$got" = "$want" ] || e2e_fail "the copy holds [$got], not [$want]"
cmp -s "$copy/Main.PAS" "$project/Main.PAS" || e2e_fail "Main.PAS differs in the copy"
[ "$(wc -l <"$copy/ksd_info")" = 47 ] || e2e_fail "ksd_info has not 47 lines"
[ "$(sed -n 6p "$copy/ksd_info")" = $'Kassa\r' ] || e2e_fail "line 6 of ksd_info is not the name"
[ "$(sed -n 32p "$copy/ksd_info")" = $'3\r' ] || e2e_fail "line 32 of ksd_info is not the mask count"
[ "$(sed -n 33p "$copy/ksd_info")" = $'*.PAS\r' ] || e2e_fail "line 33 of ksd_info is not the first mask"

# Change the working description and the project after the copy.
e2e_keys Up Up Up Up Up Up Up Up Up Up Up Enter                 # back to 1
e2e_type "X"; e2e_keys Enter
e2e_wait_for "Имя программы: XKassa"
e2e_keys Escape
e2e_wait_for "Информация об авторе"
printf 'program broken;\r\n' >"$project/Main.PAS"
rm "$project/util.pas"

# View and restore.
down 1; e2e_keys Enter
e2e_wait_for "ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ"
e2e_keys Enter
e2e_wait_for "Copy1.ksd"
e2e_keys Enter
e2e_wait_for "Имя программы: Kassa"
e2e_wait_for "Среда разработки: gcc 12"
expect_screen "Существует 3 типов"
down 1; e2e_keys Enter
e2e_wait_for "Вы действительно хотите восстановить данную копию?"
e2e_keys Right Enter
e2e_wait_for "Информация об авторе"
cmp -s "$copy/Main.PAS" "$project/Main.PAS" || e2e_fail "Main.PAS was not restored"
[ -f "$project/util.pas" ] || e2e_fail "util.pas was not restored"
[ "$(cat "$project/junk.tmp")" = $'scratch\r' ] || e2e_fail "a file outside the copy changed"

# The form shows the restored description.
e2e_keys Up Enter
e2e_wait_for "СОЗДАНИЕ КОПИИ"
e2e_wait_for "Имя программы: Kassa"
expect_screen "Каталог сохрнения: Copy1.ksd"
expect_screen "│*.PAS"
e2e_keys Escape
e2e_wait_for "Информация об авторе"

# Leave: the description is written to ksd_info, then the farewell.
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_keys Right Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "k_sunduk ended with status $status"
e2e_wait_for "Good Bye..."
expect_screen "K_Sunduk 1.00 by Vatrusin"
[ "$(sed -n 6p "$project/ksd_info")" = $'Kassa\r' ] || e2e_fail "ksd_info does not hold the restored name"
e2e_check_terminal_sane

# A ksd_info that cannot be written (here a folder): after the alert the
# program may be left without saving; it ends with the error number.
locked="$E2E_TMP/locked"
mkdir -p "$locked/ksd_info"
e2e_start "$locked" "$bindir/k_sunduk"
e2e_wait_for "Информация об авторе"
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_keys Right Enter
e2e_wait_for "ОШИБКА!!!"
e2e_keys x
e2e_wait_for "Выйти из программы без сохранения описания?"
e2e_keys Right Enter
status=$(e2e_wait_exit)
[ "$status" = 21 ] || e2e_fail "k_sunduk ended with status $status, not EISDIR (21)"
e2e_wait_for "ksd_info"
[ -d "$locked/ksd_info" ] || e2e_fail "the folder ksd_info was touched"
e2e_check_terminal_sane
echo "k_sunduk test passed"

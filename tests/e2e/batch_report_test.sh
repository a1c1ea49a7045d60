# The full report without the screen against the menu's: for the example
# plant and for the data of a program started with /R, `--report` writes
# byte for byte the report that "СОЗДАТЬ ОТЧЕТ ПО РАБОТЕ" writes, and its
# utf8 form is that report's exact conversion. The menu's reports are made
# in tmux, the batch ones in another folder without a terminal.
# Usage: bash batch_report_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: batch_report_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
repo=$(cd "$(dirname "$0")/../.." && pwd)
menu="$E2E_TMP/menu"
batch="$E2E_TMP/batch"
mkdir "$menu" "$batch"
cp "$repo/examples/DEFAULT.DAT" "$menu/DEFAULT.DAT" || e2e_fail "no example plant"
cp "$repo/examples/DEFAULT.DAT" "$batch/DEFAULT.DAT"
unset VELTAROK_VIEWER  # the built-in viewer

down() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Down; done; }
# Item 8 from the bar on item 8: the report under NAME, shown, left.
menu_report() {
  e2e_keys Enter
  e2e_wait_for "Сохранить данные в файл? Work     .TXT"
  e2e_retype "$1"
  e2e_keys Enter
  e2e_wait_for "$1.txt   Строка 1 из"
  e2e_keys Escape
  e2e_wait_for "ВЫХОД ИЗ VELTAROK"
}
# The exact UTF-8 form of a CP866 report: CR LF become LF, nothing else
# but the characters changes.
utf8_of() { iconv -f CP866 -t UTF-8 "$1" | perl -0777 -pe 's/\r\n/\n/g'; }

# The example plant, as loaded at start-up.
e2e_start "$menu" "$bindir/veltarok"
e2e_wait_for "Файл:DEFAULT.DAT"
down 7
menu_report Plant
e2e_leave_veltarok

# Every value undefined: the data saved (item 11), then the report.
e2e_start "$menu" "$bindir/veltarok" /R
e2e_wait_for "Файл:DEFAULT.DAT"
down 10
e2e_keys Enter
e2e_wait_for "Сохранить данные в файл? temp     .DAT"
e2e_retype Undef
e2e_keys Enter
e2e_wait_for "Данные благополучно сохранены в файле 'Undef.dat'"
e2e_keys x
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
e2e_keys Up Up Up
menu_report Undef
e2e_leave_veltarok
grep -q "ОТЧЕТ ОБ ОШИБКАХ" <(iconv -f CP866 -t UTF-8 "$menu/Undef.txt") ||
  e2e_fail "the menu's report of undefined data has no error report"
cp "$menu/Undef.dat" "$batch/Undef.dat"

# check NAME DATA STATUS: --report DATA in text and in utf8 ends with
# STATUS and gives the menu's NAME.txt and its conversion.
check() {
  local name=$1 data=$2 want=$3 status
  (cd "$batch" && LANG=C.UTF-8 "$bindir/veltarok" --report "$data" --output "$name.txt" </dev/null 2>"$E2E_TMP/err")
  status=$?
  [ "$status" = "$want" ] || e2e_fail "--report $data --output: status $status, not $want: $(cat "$E2E_TMP/err")"
  cmp "$menu/$name.txt" "$batch/$name.txt" >&2 || e2e_fail "--report $data differs from the menu's $name.txt"
  (cd "$batch" && LANG=C.UTF-8 "$bindir/veltarok" --report "$data" </dev/null >"$E2E_TMP/$name.utf8" 2>"$E2E_TMP/err")
  status=$?
  [ "$status" = "$want" ] || e2e_fail "--report $data: status $status, not $want"
  cmp <(utf8_of "$menu/$name.txt") "$E2E_TMP/$name.utf8" >&2 ||
    e2e_fail "the UTF-8 report of $data is not the exact conversion of the menu's $name.txt"
}
check Plant DEFAULT.DAT 0
check Undef undef.dat 1  # found in any letter case, as the menu's load finds it
# The messages of a run with errors are on standard error too.
grep -q "veltarok: ОШИБКА!!! Данные в блоке 1 не определены." "$E2E_TMP/err" ||
  e2e_fail "the data's errors are not on standard error: $(cat "$E2E_TMP/err")"
# Nothing but the data and the asked-for reports is in the batch folder.
[ "$(ls "$batch" | tr '\n' ' ')" = "DEFAULT.DAT Plant.txt Undef.dat Undef.txt " ] ||
  e2e_fail "the batch folder holds $(ls "$batch" | tr '\n' ' ')"
echo "batch report test passed"

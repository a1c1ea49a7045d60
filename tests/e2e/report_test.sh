# The report and data commands of the main menu with the example plant:
# the full report joined from the block files and shown, viewing it again
# and a missing name, printing it to a printer file, saving the data under
# a new name and loading them into a program started with all values
# undefined.
# Usage: bash report_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: report_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
repo=$(cd "$(dirname "$0")/../.." && pwd)
workdir="$E2E_TMP/work"
mkdir "$workdir"
cp "$repo/examples/DEFAULT.DAT" "$workdir/DEFAULT.DAT" || e2e_fail "no example plant"
unset VELTAROK_VIEWER  # the built-in viewer
printer="$E2E_TMP/printer.out"
E2E_ENV=(VELTAROK_PRINTER="$printer")

# down N: the menu bar N items further.
down() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Down; done; }
bar_on() { e2e_wait_colors 7 73 "$1" "0 7"; }
# A key for a message; the menu is back once the message has gone.
dismiss() {
  e2e_keys x
  e2e_wait_gone "$1"
  e2e_wait_for "ВЫХОД ИЗ VELTAROK"
}

e2e_start "$workdir" "$bindir/veltarok"
e2e_wait_for "Файл:DEFAULT.DAT"

# Item 8: the full report under the offered name, shown at once.
down 7
e2e_keys Enter
e2e_wait_for "СОХРАНЕНИЕ ОТЧЕТА В ФАЙЛ"
e2e_wait_for "Сохранить данные в файл? Work     .TXT"
e2e_keys Enter
e2e_wait_for "Work.txt   Строка 1 из"
e2e_wait_for "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"
# The ten block files in order, a form feed after each from block 2.2 on;
# the plant is complete, so no error report follows.
(cd "$workdir" && cat block1.txt block21.txt block211.txt block22.txt && printf '\f' &&
  for block in block31 block32 block4 block5 block6 block7; do cat "$block.txt" && printf '\f'; done
) >"$E2E_TMP/Work.expected" || e2e_fail "a block file is missing"
cmp -s "$E2E_TMP/Work.expected" "$workdir/Work.txt" || e2e_fail "Work.txt is not the joined block files"
iconv -f CP866 -t UTF-8 "$workdir/Work.txt" | sed -n 2p | grep -q "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ" ||
  e2e_fail "the report does not open with the production programme"
e2e_keys Escape
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
bar_on 15

# Item 9: the offered name shows the report again; a missing one is refused.
down 1
e2e_keys Enter
e2e_wait_for "ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ"
e2e_wait_for "Просмотр из файла? Work     .TXT"
e2e_keys Enter
e2e_wait_for "Work.txt   Строка 1 из"
e2e_keys Escape
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
bar_on 16
e2e_keys Enter
e2e_wait_for "Просмотр из файла? Work     .TXT"
e2e_retype NOFILE
e2e_wait_for "Просмотр из файла? NOFILE   .TXT"
e2e_keys Enter
e2e_wait_for "ОШИБКА!!! такого файла не существует"
dismiss "ОШИБКА!!! такого файла не существует"

# Item 10: printing sends condensed print on (the readiness test and once
# more), every line of the report with CR LF, condensed print off.
down 1
e2e_keys Enter
e2e_wait_for "ПЕЧАТЬ ОТЧЕТА НА ПРИНТЕРЕ"
e2e_wait_for "Печатать из файла? Work     .TXT"
e2e_keys Enter
e2e_wait_for "Подготовьте принтер и нажмите любую клавишу..."
[ ! -s "$printer" ] || e2e_fail "the printer got bytes before the key"
e2e_keys x
e2e_wait_for "Данные благополучно напечатаны из файла 'Work.txt'"
perl -0777 -ne '
  my @lines = split /\r\n/, $_, -1;
  pop @lines if @lines > 1 && $lines[-1] eq "";  # the end came after a line end
  print "\e\x0f\e\x0f", map({ "$_\r\n" } @lines), "\e\x12";' "$workdir/Work.txt" >"$E2E_TMP/printer.expected"
cmp "$E2E_TMP/printer.expected" "$printer" >&2 || e2e_fail "the printer got other bytes"
dismiss "Данные благополучно напечатаны"

# Item 11: the data saved under a new name; the title shows it.
down 1
e2e_keys Enter
e2e_wait_for "СОХРАНЕНИЕ ДАННЫХ В ФАЙЛ"
e2e_wait_for "Сохранить данные в файл? temp     .DAT"
e2e_retype Plant2
e2e_keys Enter
e2e_wait_for "Данные благополучно сохранены в файле 'Plant2.dat'"
dismiss "Данные благополучно сохранены"
e2e_expect_at 65 1 "Файл:Plant2.dat "
[ "$(wc -l <"$workdir/Plant2.dat")" = 708 ] || e2e_fail "Plant2.dat has not 708 lines"
[ "$(grep -c $'\r$' "$workdir/Plant2.dat")" = 708 ] || e2e_fail "Plant2.dat has lines without CR LF"
cmp -s "$workdir/DEFAULT.DAT" "$workdir/Plant2.dat" || e2e_fail "Plant2.dat differs from the plant it was loaded from"
e2e_leave_veltarok

# Item 12 in a program started with every value undefined: the loaded data
# give the same report again.
e2e_start "$workdir" "$bindir/veltarok" /R
e2e_wait_for "Файл:DEFAULT.DAT"
down 11
e2e_keys Enter
e2e_wait_for "ЗАГРУЗКА ДАННЫХ ИЗ ФАЙЛА"
e2e_wait_for "Загрузить данные из файла?"
e2e_type Plant2
e2e_keys Enter
e2e_wait_for "Данные благополучно загружены из файла 'Plant2.dat'"
dismiss "Данные благополучно загружены"
e2e_expect_at 65 1 "Файл:Plant2.dat "
bar_on 19
e2e_keys Up Up Up Up Enter
e2e_wait_for "Сохранить данные в файл? Work     .TXT"
e2e_retype Again
e2e_keys Enter
e2e_wait_for "Again.txt   Строка 1 из"
cmp -s "$workdir/Work.txt" "$workdir/Again.txt" || e2e_fail "the report of the loaded data differs"
e2e_keys Escape
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
e2e_leave_veltarok
echo "report test passed"

# Both programs in a terminal of 80 x 24 that does not grow (as tmux and
# most terminal windows open): every screen is shown through a window of
# 24 rows. At each step the same screen is seen again at 80 x 25, and the
# window must show all of it but one of rows 1 and 24, that row holding
# nothing to read (desktop, shadow, frame, blanks), with the status line
# as its last row and the cursor of an open field on its field. Goes
# through every VELTAROK section with a field and a table open, the full
# report in the viewer paged by 23 rows, the about screen and the exit
# question, and K_Sunduk's screens and the log of a copy longer than the
# screen.
# Usage: bash terminal_24_rows_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: terminal_24_rows_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
[ -x "$bindir/k_sunduk" ] || e2e_fail "no program $bindir/k_sunduk"
repo=$(cd "$(dirname "$0")/../.." && pwd)
workdir="$E2E_TMP/work"
mkdir "$workdir"
cp "$repo/examples/DEFAULT.DAT" "$workdir/DEFAULT.DAT" || e2e_fail "no example plant"
unset VELTAROK_VIEWER  # the built-in viewer
E2E_SIZE=80x24

# The hidden row (1 or 24) when the 24-row screen in $1 is the 25-row
# screen in $2 without that row, the status line last, and the row holds
# nothing to read; nothing otherwise. With "page" as $3 the screen is a
# page of text laid out for the rows shown: at 25 rows it shows one line
# more, in row 24. With "log" it is a log that scrolls: at 25 rows row 1
# holds one more of the lines already scrolled past.
hidden_row() {
  perl -CSAD -Mutf8 -e '
    sub rows { open(my $f, "<", $_[0]) or die; my @r = map { s/\s+$//r } <$f>; return @r; }
    my @small = rows($ARGV[0]);
    my @full = rows($ARGV[1]);
    my $kind = $ARGV[2] // "";
    exit 1 unless @small == 24 && @full == 25 && $small[23] eq $full[24];
    for my $hidden (24, 1) {
      my @rest = @full[0 .. 23];
      my ($gone) = splice(@rest, $hidden - 1, 1);
      next unless join("\n", @rest) eq join("\n", @small[0 .. 22]);
      my $text = ($kind eq "page" && $hidden == 24) || ($kind eq "log" && $hidden == 1);
      next unless $gone =~ /^[ ░═║╔╗╚╝─│┌┐└┘]*$/ || $text;
      print "$hidden\n";
      exit 0;
    }
    exit 1;' "$@"
}

# The cursor's place when it is shown, else 0.
cursor() { e2e_pane '#{?cursor_flag,1 #{cursor_x} #{cursor_y},0}'; }

# What the program writes, recorded from here on; it clears the terminal
# each time it draws the screen anew, as it does after every resize.
record() {
  : >"$E2E_TMP/out"
  e2e_tmux pipe-pane -o -t "$E2E_TARGET" "cat >>'$E2E_TMP/out'" || e2e_fail "could not record the pane"
}
clears() { grep -a -o -F $'\e[2J' "$E2E_TMP/out" | wc -l; }

# resize COLUMNS ROWS: the terminal resized, and the screen drawn anew for
# it, its output at rest.
resize() {
  local before i size
  before=$(clears)
  e2e_resize "$1" "$2"
  for ((i = 0; i < E2E_TIMEOUT * 20; i++)); do
    [ "$(clears)" -gt "$before" ] && break
    sleep 0.05
  done
  [ "$(clears)" -gt "$before" ] || e2e_fail "the screen was not drawn anew at $1 x $2"
  size=-1
  while [ "$(stat -c %s "$E2E_TMP/out")" != "$size" ]; do
    size=$(stat -c %s "$E2E_TMP/out")
    sleep 0.1
  done
}

# check_window WHAT [page|log]: the screen now shown holds all the screen
# has (see hidden_row).
check_window() {
  local what=$1 kind=${2:-} hidden small full
  e2e_screen >"$E2E_TMP/small"
  small=$(cursor)
  resize 80 25
  e2e_screen >"$E2E_TMP/full"
  full=$(cursor)
  if ! hidden=$(hidden_row "$E2E_TMP/small" "$E2E_TMP/full" "$kind"); then
    echo "----- at 80 x 24 -----" >&2
    cat "$E2E_TMP/small" >&2
    e2e_fail "$what: the window of 24 rows does not show all the screen shows at 25 rows (below)"
  fi
  # An open field's cursor is on the field in both.
  local flag x y
  read -r flag x y <<<"$full"
  if [ "$flag" = 1 ]; then
    if [ "$hidden" = 1 ] || [ "$y" = 24 ]; then y=$((y - 1)); fi
    [ "$small" = "1 $x $y" ] || e2e_fail "$what: the cursor at 80 x 24 is \"$small\", not \"1 $x $y\""
  fi
  resize 80 24
  e2e_screen | cmp -s - "$E2E_TMP/small" || e2e_fail "$what: back at 80 x 24 the screen is not as before"
  [ "$(cursor)" = "$small" ] || e2e_fail "$what: back at 80 x 24 the cursor is not as before"
}

down() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Down; done; }
menu_hint="Перемещение <клавиши курсора>, подтверждение <Enter>"
# Enter until the form's menu is back (the fields of an editor in turn).
close_fields() {
  local i
  for ((i = 0; i < 10; i++)); do
    e2e_screen | grep -F -q "$menu_hint" && return 0
    e2e_keys Enter
    sleep 0.2
  done
  e2e_fail "the fields did not close"
}
# open_item N TITLE [HINT]: item N of the main menu, whose screen shows
# TITLE and the status line HINT (the menu's by default).
open_item() {
  e2e_wait_for "ВЫХОД ИЗ VELTAROK"
  e2e_keys Home
  down $(($1 - 1))
  e2e_keys Enter
  e2e_wait_for "$2"
  e2e_wait_for "${3:-$menu_hint}"
}

e2e_start "$workdir" "$bindir/veltarok"
record
e2e_wait_for "$menu_hint"
e2e_wait_for "Файл:DEFAULT.DAT"
check_window "the title screen and main menu"

# Section 1, a value's field open, and the block in the viewer.
open_item 1 "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"
check_window "section 1"
e2e_keys Enter
e2e_wait_for "В пределах от 0 до 365 дней"
check_window "section 1, a field open"
e2e_keys Enter
e2e_wait_for "$menu_hint"
down 7
e2e_wait_for "$menu_hint"
form=$(e2e_cells)
e2e_keys Enter
e2e_wait_for "block1.txt   Строка 1 из"
check_window "block 1 in the viewer" page
# The viewer draws its text in colours of its own; the form comes back in
# its colours, every cell as before.
e2e_keys Escape
e2e_wait_for "Количество дней в году"
e2e_wait_for "$menu_hint"
[ "$(e2e_cells)" = "$form" ] || e2e_fail "the form is not as it was before the viewer"
e2e_keys Escape

# Section 2: its menu, 2.1 with the row prompt and the editor of a row,
# 2.1.1 with its table, 2.2.
open_item 2 "РАСЧЕТ ЗАТРАТ НА ТОПЛИВО И ЭНЕРГИЮ"
check_window "section 2"
e2e_keys Enter
e2e_wait_for "Цена 1 кВт/ч эл.энергии"
e2e_wait_for "$menu_hint"
check_window "section 2.1"
down 3
e2e_keys Enter
e2e_wait_for "Введите номер оборудования?"
check_window "section 2.1, the row prompt"
e2e_type 1
e2e_keys Enter
e2e_wait_for "Введите тип оборудования"
check_window "section 2.1, a row's editor"
close_fields
down 2
e2e_keys Enter
e2e_wait_for "КПД лампы"
e2e_wait_for "$menu_hint"
check_window "section 2.1.1"
down 2
e2e_keys Enter
e2e_wait_for "Нажмите любую клавишу для продолжения"
check_window "section 2.1.1, the table of lamps"
e2e_keys x
e2e_wait_for "$menu_hint"
e2e_keys Escape
e2e_wait_for "Цена 1 кВт/ч эл.энергии"
e2e_keys Escape
e2e_wait_for "Расчет сметы на топливо"
e2e_keys Down Enter
e2e_wait_for "Норма расхода топлива на ед.обор."
e2e_wait_for "$menu_hint"
check_window "section 2.2"
e2e_keys Escape
e2e_wait_for "Расчет сметы на топливо"
e2e_keys Escape

# Section 3: its menu, 3.1 with the table of equipment, 3.2.
open_item 3 "Расчет баланса рабочего времени"
check_window "section 3"
e2e_keys Enter
e2e_wait_for "Внутренние простои"
e2e_wait_for "$menu_hint"
check_window "section 3.1"
down 8
e2e_keys Enter
e2e_wait_for "Нажмите любую клавишу для продолжения"
check_window "section 3.1, the table of equipment"
e2e_keys x
e2e_wait_for "$menu_hint"
e2e_keys Escape
e2e_wait_for "Расчет явочного и списочного штата"
e2e_keys Down Enter
e2e_wait_for "Коэффициент списочного состава"
e2e_wait_for "$menu_hint"
check_window "section 3.2"
e2e_keys Escape
e2e_wait_for "Расчет явочного и списочного штата"
e2e_keys Escape

# Sections 4 to 6 with a table each; section 7 with a field open.
open_item 4 "Просмотр таблицы должностей"
check_window "section 4"
e2e_keys Enter
e2e_wait_for "Нажмите любую клавишу для продолжения"
check_window "section 4, the table of posts"
e2e_keys x Escape
open_item 5 "Процент отчислений на монтаж"
check_window "section 5"
down 2
e2e_keys Enter
e2e_wait_for "Нажмите любую клавишу для продолжения"
check_window "section 5, the table of equipment"
e2e_keys x Escape
open_item 6 "Норма амортизации сооружений"
check_window "section 6"
down 2
e2e_keys Enter
e2e_wait_for "Введите номер"
check_window "section 6, the row prompt"
e2e_type 1
e2e_keys Enter
close_fields
e2e_keys Escape
open_item 7 "Расходы на оборудование"
check_window "section 7"
down 12
e2e_keys Enter
e2e_wait_for "В пределах от"
check_window "section 7, the last field open"
e2e_keys Enter
e2e_wait_for "$menu_hint"
e2e_keys Escape

# The full report: the name asked, then the viewer, which pages by the 23
# rows it shows: the line last seen is the one above the next page.
open_item 8 "Сохранить данные в файл?" "Введите имя файла"
check_window "the report's name asked"
e2e_keys Enter
e2e_wait_for "Work.txt   Строка 1 из"
check_window "the full report in the viewer" page
last_seen=$(e2e_row 23)
e2e_keys NPage
e2e_wait_for "Work.txt   Строка 24 из"
check_window "the viewer's second page" page
e2e_keys Up
e2e_wait_for "Work.txt   Строка 23 из"
[ "$(e2e_row 1)" = "$last_seen" ] || e2e_fail "a page down skipped the line after \"$last_seen\""
# The last page: its 23 lines end with the report's last.
total=$(e2e_row 24 | sed -n 's/.* из \([0-9]*\) .*/\1/p')
e2e_keys End
e2e_wait_for "Work.txt   Строка $((total - 22)) из $total"
e2e_keys Escape

open_item 14 "ИНФОРМАЦИЯ О ПРОГРАММЕ" "Нажмите любую клавишу"
check_window "the about screen"
e2e_keys x
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
check_window "the exit question"
e2e_keys Right Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "veltarok ended with status $status"
e2e_check_terminal_sane
e2e_kill

# K_Sunduk: a complete description of a project of 40 files, so that the
# copy's log runs past the screen's end.
project="$E2E_TMP/project"
mkdir "$project"
for i in $(seq -w 40); do printf 'unit u%s;\r\n' "$i" >"$project/u$i.pas"; done
today=$(date +%d_%m_%y)
{
  printf '%s\r\n' "header" "credit" "do not edit" "" "[PROJECT_NAME]" "demo" "" "[PROJECT_VERSION]" "1.00" "" \
    "[PROGRAMMING_ENVIRONMENT]" "gcc" "" "[DATE_BACKUP]" "$today" "" "[TIME_BACKUP]" "09:07" "" \
    "[BACKUP_DIRECTORY]" "$today.KSD" "" "[CHANGES_INFO]" "comment" "" "" "" "" "" "" "[BACKUP_MASK]" "1" "*.pas"
  for i in $(seq 14); do printf '\r\n'; done
} >"$project/ksd_info"
e2e_start "$project" "$bindir/k_sunduk"
record
e2e_wait_for "Информация об авторе"
e2e_wait_for "$menu_hint"
check_window "K_Sunduk's main screen"
e2e_keys Enter
e2e_wait_for "СОЗДАНИЕ КОПИИ"
e2e_wait_for "Существует 1 типов"
check_window "the description form"
down 11
e2e_keys Enter
e2e_wait_for "Вы действительно хотите создать копию?"
check_window "the question before a copy"
e2e_keys Right Enter
e2e_wait_for "Нажмите любую клавишу..."
e2e_wait_for "40 file(s) copied"
check_window "the copy's log" log
e2e_keys x
e2e_wait_for "СОЗДАНИЕ КОПИИ"
e2e_keys Escape
e2e_wait_for "Информация об авторе"
down 1
e2e_keys Enter
e2e_wait_for "ПРОСМОТР И ВОССТАНОВЛЕНИЕ КОПИЙ"
e2e_wait_for "$menu_hint"
check_window "the view and restore screen"
e2e_keys Enter
e2e_wait_for "$today.KSD"
check_window "the list of copies"
e2e_keys Escape Escape
e2e_wait_for "Информация об авторе"
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_keys Right Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "k_sunduk ended with status $status"
e2e_check_terminal_sane
echo "terminal of 24 rows test passed"

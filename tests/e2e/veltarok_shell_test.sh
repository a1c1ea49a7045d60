# VELTAROK's shell in a real terminal, started without DEFAULT.DAT: the
# title screen and the main menu with their texts, places and colours, the
# exit question and its "Нет", the about screen, the farewell and the exit
# status; and the key list of "/?" printed to a pipe.
# Usage: bash veltarok_shell_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1
export LC_ALL=C.UTF-8  # character-wise lengths of Cyrillic texts

bindir=${1:?usage: veltarok_shell_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
workdir="$E2E_TMP/work"
mkdir "$workdir"

# Colours in the terminal's numbering (see e2e_colors).
yellow_on_blue="11 4" yellow_on_red="11 1" yellow_on_cyan="11 6"
black_on_grey="0 7" red_on_grey="1 7" desktop="7 4" shadow="8 0"

# The key list goes to a pipe: plain text, nothing drawn, status 0.
(cd "$workdir" && "$bindir/veltarok" '/?' </dev/null >"$E2E_TMP/keys.out" 2>"$E2E_TMP/keys.err")
status=$?
[ "$status" = 0 ] || e2e_fail "veltarok /? ended with status $status"
printf 'VELTAROK 2.12 by Vatrusin\nКлючи:\n   /R  (переопределение значений по умолчанию)\n   /?  (комментарий по ключам)\n' \
  >"$E2E_TMP/keys.expected"
cmp -s "$E2E_TMP/keys.expected" "$E2E_TMP/keys.out" || e2e_fail "veltarok /? printed: $(od -c "$E2E_TMP/keys.out" | head)"
[ ! -s "$E2E_TMP/keys.err" ] || e2e_fail "veltarok /? wrote to stderr: $(cat "$E2E_TMP/keys.err")"

e2e_start "$workdir" "$bindir/veltarok"
e2e_wait_for "подтверждение <Enter>"  # the status line is drawn last

# The title screen.
e2e_expect_at 1 1 " Vatrusin Inc. "
e2e_expect_colors 1 15 1 "$yellow_on_blue"
e2e_expect_at 1 2 " Версия: 2.12  "
e2e_expect_colors 1 15 2 "$yellow_on_blue"
e2e_expect_at 16 2 "░░░░"
e2e_expect_colors 16 19 2 "$desktop"
e2e_expect_at 20 1 "╔═══════════════════════════════════════╗"
e2e_expect_at 20 3 "║     РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ    ║"
e2e_expect_at 20 5 "╚═══════════════════════════════════════╝"
for row in 1 2 3 4 5; do e2e_expect_colors 20 60 $row "$yellow_on_red"; done
e2e_expect_colors 61 62 2 "$shadow"   # the shadow keeps the desktop under it
e2e_expect_at 61 2 "░░"
e2e_expect_colors 22 62 6 "$shadow"
e2e_expect_at 65 1 "Файл:"
e2e_expect_at 70 1 "           "
e2e_expect_colors 65 80 1 "$yellow_on_blue"

# The main menu: fifteen items centred between columns 7 and 73, the bar
# on the first.
items=(
  "1. Расчет производственной программы ..."
  "2. Расчет затрат на топливо и энергию ..."
  "3. Расчет штата фонда заработной платы рабочих ..."
  "4. Расчет штата фонда заработной платы специалистов ..."
  "5. Расчет амортизационных отчислений и ремонта оборудования ..."
  "6. Расчет амортизационных отчислений и ремонта кап.сооружений ..."
  "7. Расчет себестоимости продукции и ТЭП ..."
  "СОЗДАТЬ ОТЧЕТ ПО РАБОТЕ"
  "ПРОСМОТР ОТЧЕТА НА ЭКРАНЕ"
  "ПЕЧАТАТЬ ОТЧЕТА НА ПРИНТЕРЕ"
  "СОХРАНЕНИЕ ДАННЫХ"
  "ЗАГРУЗКА ДАННЫХ"
  "СКОРАЯ ПОМОЩЬ"
  "О ПРОГРАММЕ"
  "ВЫХОД ИЗ VELTAROK"
)
e2e_expect_at 6 7 "╔═══"
e2e_expect_at 71 23 "═══╝"
for i in "${!items[@]}"; do
  text=${items[$i]}
  left=$(( (67 - ${#text}) / 2 ))
  span=$(printf '%*s%s%*s' "$left" "" "$text" $((67 - left - ${#text})) "")
  e2e_expect_at 6 $((8 + i)) "║${span}║"
done
e2e_expect_colors 7 73 8 "$black_on_grey"
for row in $(seq 9 22); do e2e_expect_colors 6 74 $row "$yellow_on_cyan"; done

# The status line, key names in red.
e2e_expect_at 1 25 " Перемещение <клавиши курсора>, подтверждение <Enter>"
e2e_expect_colors 2 13 25 "$black_on_grey"
e2e_expect_colors 14 30 25 "$red_on_grey"
e2e_expect_colors 31 46 25 "$black_on_grey"
e2e_expect_colors 47 53 25 "$red_on_grey"

# Esc asks whether to leave; "Нет" is chosen, so Enter stays.
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_expect_at 12 12 "╔═"
e2e_expect_at 64 14 "═╝"
e2e_expect_at 14 13 "Вы действительно хотите выйти из программы? Да Нет"
e2e_expect_colors 14 56 13 "12 4"  # light blue on blue
e2e_expect_colors 58 59 13 "12 4"
e2e_expect_colors 61 63 13 "14 4"  # the chosen answer in light cyan
e2e_expect_at 1 25 " Нажмите <Да> для выхода и <Нет> для отмены"
e2e_keys Enter
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
e2e_wait_colors 7 73 22 "$black_on_grey"
e2e_expect_colors 7 73 8 "$yellow_on_cyan"

# The about screen, item 14.
e2e_keys Up Enter
e2e_wait_for "ИНФОРМАЦИЯ О ПРОГРАММЕ"
e2e_expect_at 30 2 "ИНФОРМАЦИЯ О ПРОГРАММЕ"
e2e_expect_colors 11 69 2 "11 5"  # yellow on magenta
e2e_expect_colors 10 10 2 "0 5"
e2e_expect_at 18 7 "Имя продукта: VELTAROK. Версия продукта: 2.12"
e2e_expect_at 28 8 "Дата редакции: 27.05.2003"
e2e_expect_colors 11 69 7 "15 4"
e2e_expect_at 1 25 " Нажмите любую клавишу для продолжния "
e2e_keys x
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
e2e_wait_colors 7 73 21 "$black_on_grey"

# "Да" ends the program with the farewell on the terminal.
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_keys Right
e2e_wait_colors 58 59 13 "14 4"
e2e_keys Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "veltarok ended with status $status"
e2e_wait_for E2E-ENDED
farewell=$(e2e_tmux capture-pane -p -S - -t "$E2E_TARGET" | grep -v '^$' | head -3)
[ "$farewell" = $'VELTAROK 2.12 by Vatrusin\nGood Bye...\nE2E-ENDED' ] ||
  e2e_fail "the farewell reads [$farewell]"
row=$(e2e_screen | grep -n -x -F "VELTAROK 2.12 by Vatrusin" | cut -d: -f1)
[ -n "$row" ] || e2e_fail "the farewell is not on the screen"
e2e_expect_colors 1 13 "$row" "10 d"  # light green product and version
e2e_expect_colors 14 25 "$row" "d d"
e2e_check_terminal_sane
echo "veltarok shell test passed"

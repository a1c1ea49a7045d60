# Section 1 from a fresh start: every value undefined, the seven values
# entered and shown with their units, the calculation writing block1.txt
# and showing it, and section 7 showing what block 1 published.
# Usage: bash section1_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1
export LC_ALL=C.UTF-8  # character-wise substrings of screen rows

bindir=${1:?usage: section1_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
workdir="$E2E_TMP/work"
mkdir "$workdir"
unset VELTAROK_VIEWER  # the built-in viewer

# expect_at COLUMN ROW TEXT: the screen shows TEXT from that place on.
expect_at() {
  local line shown
  line=$(e2e_row "$2")
  shown=${line:$(($1 - 1)):${#3}}
  [ "$shown" = "$3" ] || e2e_fail "($1,$2) shows \"$shown\", not \"$3\""
}

e2e_start "$workdir" "$bindir/veltarok"
e2e_wait_for "Расчет производственной программы"
e2e_keys Enter
e2e_wait_for "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ"
undefined=("X дней " "X дней " "X часов " "X тонн " "X тонн " "X % " "X руб ")
for i in "${!undefined[@]}"; do expect_at 60 $((7 + i)) "${undefined[$i]}"; done

# Each item's field opens at the value's place; the menu stays on the
# item just edited, so one Down reaches the next.
typed=(365 10 20 12.5 100 2.5 1000)
shown=("365 дней" "10 дней" "20 часов" "12.50 тонн" "100 тонн" "2.50 %" "1000.00 руб")
for i in "${!typed[@]}"; do
  [ "$i" -gt 0 ] && e2e_keys Down
  e2e_keys Enter
  e2e_wait_for "В пределах от 0 до"
  e2e_type "${typed[$i]}"
  e2e_keys Enter
  e2e_wait_for "${shown[$i]}"
done
for i in "${!shown[@]}"; do expect_at 60 $((7 + i)) "${shown[$i]} "; done

e2e_keys Down Enter  # "Просчитать ..."
e2e_wait_for "A(год)=103500.00 тонн"
rule=$(printf '=%.0s' $(seq 76))
printf '\r\n%21s%s%22s\r\n\r\n  A(год)=103500.00 тонн\r\n%s\r\n\r\n%17s%s%18s\r\n\r\n  З=20700000.00 рублей\r\n%s\r\n\r\n' \
  "" "РАСЧЕТ ПРОИЗВОДСТВЕННОЙ ПРОГРАММЫ" "" "$rule" "" "РАСЧЕТ ЗАТРАТ СЫРЬЯ И ОСНОВНЫХ МАТЕРИАЛОВ" "" "$rule" |
  iconv -f UTF-8 -t CP866 >"$E2E_TMP/block1.expected" || e2e_fail "iconv failed"
cmp -s "$E2E_TMP/block1.expected" "$workdir/block1.txt" ||
  e2e_fail "block1.txt differs: $(od -c "$workdir/block1.txt" | head -20)"

e2e_keys Escape  # leaves the viewer
e2e_wait_for "Количество дней в году"
expect_at 60 7 "365 дней"
e2e_keys Escape  # back to the main menu
e2e_wait_for "Расчет себестоимости продукции и ТЭП"
e2e_keys Down Down Down Down Down Down Enter
e2e_wait_for "РАСЧЕТ СЕБЕСТОИМОСТИ ПРОДУКЦИИ И ТЭП"
expect_at 56 7 "103500.00 тонн "
expect_at 56 13 "20700000.00 рублей "
expect_at 56 8 "Не рассчитано"

e2e_keys Escape
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
e2e_keys Escape
e2e_wait_for "Вы действительно хотите выйти из программы?"
e2e_keys Right Enter
status=$(e2e_wait_exit)
[ "$status" = 0 ] || e2e_fail "veltarok ended with status $status"
echo "section 1 test passed"

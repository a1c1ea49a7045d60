# VELTAROK's work without the screen, run without a terminal: the exit
# status of every kind of run, where its messages go, the default formats,
# and that nothing is left behind but the file asked for.
# Usage: bash batch_test.sh BINDIR
set -u
bindir=$(cd "${1:?usage: batch_test.sh BINDIR}" && pwd) || exit 1
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/batch.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
work="$tmp/work"
export TMPDIR="$tmp/tmpdir"
mkdir "$work" "$TMPDIR"
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cp "$repo/examples/DEFAULT.DAT" "$work/DEFAULT.DAT"
# The example plant with its number of days undefined: blocks 1 and 3.1
# log messages.
perl -pe 's/^.*\r$/-1\r/ if $. == 5' "$repo/examples/DEFAULT.DAT" >"$work/bad.dat"
mkdir "$work/folder.dat"
# The example plant with one equipment row fewer (its row 8 missing).
perl -pe 's/^.*\r$/7\r/ if $. == 14' "$repo/examples/DEFAULT.DAT" >"$work/seven.dat"
# Inputs that no data file can be made from: no JSON, a day too many, an
# unknown name, a row too many.
printf '{"daysInYear": 365,}' >"$work/syntax.json"
printf '{"daysInYear": 366}' >"$work/range.json"
printf '{"daysInYaer": 365}' >"$work/unknown.json"
printf '{"lampCount": 1, "lamps.power": [1, 2]}' >"$work/rows.json"
# Data files that a block file of a kept folder would write over: one by
# its own name, one in a folder, one that a link there leads to.
cp "$repo/examples/DEFAULT.DAT" "$work/block7.txt"
mkdir "$work/sub" "$work/linked"
cp "$repo/examples/DEFAULT.DAT" "$work/sub/block21.txt"
ln -s ../DEFAULT.DAT "$work/linked/block4.txt"
before=$(ls "$work" | tr '\n' ' ')

# The exact UTF-8 form of a CP866 file: CR LF become LF, nothing else but
# the characters changes.
utf8_of() { iconv -f CP866 -t UTF-8 "$1" | perl -0777 -pe 's/\r\n/\n/g'; }

# run ARGS...: veltarok in the working folder without a terminal; its
# status in $status, its output in $tmp/out and $tmp/err.
run() {
  (cd "$work" && "$bindir/veltarok" "$@" </dev/null >"$tmp/out" 2>"$tmp/err")
  status=$?
}

# STATUS | STREAM | TEXT | ARGS (separated by blanks; "-" for no text).
# TEXT must be in STREAM (out or err), the other stream empty; the
# working folder afterwards holds what it held, and w.txt when asked.
cases=(
  "0|out|-|--report DEFAULT.DAT --output w.txt"
  "0|out|-|--output w.txt --report default.dat"
  "0|out|-|--check DEFAULT.DAT"
  "1|err|veltarok: ОШИБКА!!! Данные в блоке 1 не определены.|--report bad.dat --output w.txt"
  "1|out|1: ОШИБКА!!! Данные в блоке 1 не определены.|--check bad.dat"
  "2|err|файл 'missing.dat': нет такого файла или каталога|--report missing.dat"
  "2|err|файл 'folder.dat': это каталог|--report folder.dat --output w.txt"
  "2|err|нет такого файла или каталога|--check missing.dat"
  "2|err|в имени есть знаки, которых нет в кодировке CP866|--report données.dat"
  "64|err|после ключа '--report' нужно значение|--report"
  "64|err|нужен один ключ: --report, --check, --import, --inputs, --compare или --sensitivity|--report DEFAULT.DAT --check DEFAULT.DAT"
  "64|err|нужен один ключ: --report, --check, --import, --inputs, --compare или --sensitivity|--output w.txt"
  "64|err|ключ --check не сочетается|--check DEFAULT.DAT --format json"
  "64|err|ключ '--report' указан дважды|--report DEFAULT.DAT --report DEFAULT.DAT"
  "64|err|неизвестный формат 'pdf'|--report DEFAULT.DAT --format pdf"
  "64|err|лишний параметр 'extra'|--inputs extra"
  "64|err|для нескольких файлов данных нужен ключ --output-dir|--report DEFAULT.DAT bad.dat"
  "64|err|ключи --output и --blocks - только для одного файла данных|--report DEFAULT.DAT bad.dat --output w.txt"
  "64|err|ключ --output не сочетается с --output-dir|--report DEFAULT.DAT --output w.txt --output-dir out"
  "64|err|у двух файлов данных один файл отчета: 'out/default.txt'|--report DEFAULT.DAT bad.dat default.dat --output-dir out"
  "64|err|отчет нельзя записать в файл данных: './block7.txt'|--report DEFAULT.DAT block7.txt --output-dir ."
  "64|err|ключ --check не сочетается с --output-dir|--check DEFAULT.DAT --output-dir out"
  "64|err|нет значения с именем 'daysInYaer'; может быть, daysInYear|--report DEFAULT.DAT --set daysInYaer=300 --output w.txt"
  "64|err|'daysInYear': значение 400 (допустимо от 0 до 365)|--report DEFAULT.DAT --set daysInYear=400 --output w.txt"
  "64|err|'daysInYear': значение 438 (допустимо от 0 до 365)|--check DEFAULT.DAT --scale daysInYear=1.2"
  "64|err|seven.dat: 'equipment.8.price': строки 8 нет: в таблице строк 7|--report DEFAULT.DAT seven.dat --output-dir out --set equipment.8.price=1"
  "64|err|после ключа --scale нужно ИМЯ=ЗНАЧЕНИЕ, а не 'electricityPrice'|--report DEFAULT.DAT --scale electricityPrice"
  "64|err|ключ --import нужен с ключом --output|--import range.json"
  "64|err|ключ --import не сочетается с --set|--import range.json --output w.txt --set daysInYear=1"
  "65|err|veltarok: syntax.json: строка 1, знак 20: нужно имя в кавычках|--import syntax.json --output w.txt"
  "65|err|veltarok: range.json: 'daysInYear': значение 366 (допустимо от 0 до 365)|--import range.json --output w.txt"
  "65|err|нет значения с именем 'daysInYaer'; может быть, daysInYear|--import unknown.json --output w.txt"
  "65|err|'lamps.power': значений 2, а строк в таблице 1|--import rows.json --output w.txt"
  "2|err|файл 'missing.json': нет такого файла или каталога|--import missing.json --output w.txt"
  "64|err|неизвестный ключ '--frobnicate'|--report DEFAULT.DAT --frobnicate"
  "64|err|пустое значение ключа --output|--report DEFAULT.DAT --output="
  "64|err|отчет нельзя записать в файл данных|--report DEFAULT.DAT --output default.dat"
  "64|err|файл блока нельзя записать в файл данных|--report block7.txt --blocks ."
  "64|err|файл блока нельзя записать в файл данных|--report BLOCK7.TXT --blocks ./"
  "64|err|файл блока нельзя записать в файл данных|--report sub/block21.txt --blocks sub"
  "64|err|файл блока нельзя записать в файл данных|--report sub/block21.txt --blocks SUB"
  "64|err|файл блока нельзя записать в файл данных|--report DEFAULT.DAT --blocks linked"
  "0|out|-|--compare DEFAULT.DAT default.dat --output w.txt"
  "0|out|-|--sensitivity DEFAULT.DAT --range 5 --steps 1 --output w.txt"
  "1|err|veltarok: bad.dat: ОШИБКА!!! Данные в блоке 1 не определены.|--compare DEFAULT.DAT bad.dat --output w.txt"
  "1|err|veltarok: ОШИБКА!!! Данные в блоке 1 не определены.|--sensitivity bad.dat --output w.txt"
  "2|err|файл 'missing.dat': нет такого файла или каталога|--compare DEFAULT.DAT missing.dat --output w.txt"
  "2|err|файл 'missing.dat': нет такого файла или каталога|--sensitivity missing.dat --output w.txt"
  "64|err|--compare: нужно от 2 до 8 файлов данных, а не 1|--compare DEFAULT.DAT --output w.txt"
  "64|err|--compare: нужно от 2 до 8 файлов данных, а не 9|--compare DEFAULT.DAT $(printf 'DEFAULT.DAT %.0s' 1 2 3 4 5 6 7 8) --output w.txt"
  "64|err|сравнение нельзя записать в файл данных|--compare DEFAULT.DAT bad.dat --output BAD.DAT"
  "64|err|результат нельзя записать в файл данных|--sensitivity DEFAULT.DAT --output default.dat"
  "64|err|--range: нужно число больше 0 и не больше 100, а не '0'|--sensitivity DEFAULT.DAT --range 0 --output w.txt"
  "64|err|--range: нужно число больше 0 и не больше 100, а не '-5'|--sensitivity DEFAULT.DAT --range -5 --output w.txt"
  "64|err|--range: нужно число больше 0 и не больше 100, а не '100.5'|--sensitivity DEFAULT.DAT --range 100.5 --output w.txt"
  "64|err|--range: нужно число больше 0 и не больше 100, а не '20%'|--sensitivity DEFAULT.DAT --range 20% --output w.txt"
  "64|err|--steps: нужно целое число от 1 до 10, а не '0'|--sensitivity DEFAULT.DAT --steps 0 --output w.txt"
  "64|err|--steps: нужно целое число от 1 до 10, а не '1.5'|--sensitivity DEFAULT.DAT --steps 1.5 --output w.txt"
  "64|err|--steps: нужно целое число от 1 до 10, а не '11'|--sensitivity DEFAULT.DAT --steps 11 --output w.txt"
  "64|err|ключ --compare не сочетается с --range|--compare DEFAULT.DAT DEFAULT.DAT --range 10 --output w.txt"
  "64|err|ключ --compare не сочетается с --blocks|--compare DEFAULT.DAT DEFAULT.DAT --blocks kept --output w.txt"
  "64|err|лишний параметр 'DEFAULT.DAT'|--sensitivity DEFAULT.DAT DEFAULT.DAT --output w.txt"
  "64|err|после ключа --set нужно ИМЯ=ЗНАЧЕНИЕ, а не 'electricityPrice'|--sensitivity DEFAULT.DAT --set electricityPrice --output w.txt"
  "64|err|нет значения с именем 'elektricityPrice'; может быть, electricityPrice|--compare DEFAULT.DAT DEFAULT.DAT --set elektricityPrice=3 --output w.txt"
  "64|err|DEFAULT.DAT: 'daysInYear': значение 400 (допустимо от 0 до 365)|--sensitivity DEFAULT.DAT --set daysInYear=400 --output w.txt"
  "64|err|'equipment.29.price': строки 29 нет|--compare DEFAULT.DAT DEFAULT.DAT --scale equipment.29.price=2 --output w.txt"
  "74|err|файл 'none/w.txt': нет такого файла или каталога|--report DEFAULT.DAT --output none/w.txt"
  "74|err|файл 'none/w.txt': нет такого файла или каталога|--compare DEFAULT.DAT DEFAULT.DAT --output none/w.txt"
  "74|err|файл 'DEFAULT.DAT': часть пути не является каталогом|--report DEFAULT.DAT --blocks DEFAULT.DAT"
)
for c in "${cases[@]}"; do
  IFS='|' read -r want stream text args <<<"$c"
  rm -f "$work/w.txt"
  # shellcheck disable=SC2086 # the arguments are words
  run $args
  other=err
  [ "$stream" = err ] && other=out
  if [ "$status" != "$want" ] || { [ "$text" != - ] && ! grep -qF -- "$text" "$tmp/$stream"; } || [ -s "$tmp/$other" ]; then
    fail "$args: status $status (want $want), std$stream should hold '$text', std$other nothing"
    sed 's/^/  out: /' "$tmp/out" | head -n 5 >&2
    sed 's/^/  err: /' "$tmp/err" | head -n 5 >&2
  fi
  # A usage error names the help; a refused run writes nothing.
  [ "$want" != 64 ] || grep -qF "veltarok --help" "$tmp/err" || fail "$args: no pointer to --help"
  [ "$want" -le 1 ] || [ ! -e "$work/w.txt" ] || fail "$args: refused, but wrote w.txt"
  left=$(ls "$work" | grep -v -x w.txt | tr '\n' ' ')
  [ "$left" = "$before" ] || fail "$args: the working folder holds $left"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$args: left in TMPDIR: $(ls -A "$TMPDIR")"
done
for data in DEFAULT.DAT block7.txt sub/block21.txt; do
  cmp -s "$repo/examples/DEFAULT.DAT" "$work/$data" || fail "the data file $data was changed"
done

# Standard output that cannot be written, and a temporary folder that
# cannot be made; the check calculates in memory and needs none.
(cd "$work" && "$bindir/veltarok" --report DEFAULT.DAT </dev/null >&- 2>"$tmp/err")
[ $? = 74 ] && grep -qF "стандартный вывод" "$tmp/err" || fail "a closed standard output is not an error 74"
# The report and the check are made in memory and need no temporary folder.
(cd "$work" && TMPDIR="$work/DEFAULT.DAT" "$bindir/veltarok" --report DEFAULT.DAT </dev/null >"$tmp/out" 2>"$tmp/err")
[ $? = 0 ] && [ -s "$tmp/out" ] && [ ! -s "$tmp/err" ] || fail "--report needs a temporary folder"
(cd "$work" && TMPDIR="$work/DEFAULT.DAT" "$bindir/veltarok" --check DEFAULT.DAT </dev/null >"$tmp/out" 2>"$tmp/err")
[ $? = 0 ] && [ ! -s "$tmp/out" ] && [ ! -s "$tmp/err" ] || fail "--check needs a temporary folder"

# The formats by default: the menu's CP866 file with --output, and on
# standard output UTF-8 in a UTF-8 locale, else the same CP866 bytes.
run --report DEFAULT.DAT --output w.txt
cp "$work/w.txt" "$tmp/text"
run --report DEFAULT.DAT
utf8_of "$tmp/text" | cmp -s - "$tmp/out" ||
  fail "standard output in a UTF-8 locale is not the UTF-8 form of the report"
(cd "$work" && LANG=C "$bindir/veltarok" --report DEFAULT.DAT </dev/null >"$tmp/out")
cmp -s "$tmp/text" "$tmp/out" || fail "standard output in another locale is not the CP866 report"
run --report DEFAULT.DAT --format=utf8 --output w.txt
utf8_of "$tmp/text" | cmp -s - "$work/w.txt" ||
  fail "--format=utf8 --output does not write the UTF-8 form"
grep -q $'\f' "$work/w.txt" || fail "the UTF-8 form lost its page breaks"

# The check prints exactly the error report that ends the report: UTF-8
# in a UTF-8 locale, else CP866.
run --report bad.dat --output w.txt
(cd "$work" && LANG=C "$bindir/veltarok" --check bad.dat </dev/null >"$tmp/check")
[ -s "$tmp/check" ] && [ "$(tail -c "$(wc -c <"$tmp/check")" "$work/w.txt" | od -An -tx1)" = "$(od -An -tx1 "$tmp/check")" ] ||
  fail "--check in CP866 is not the error report at the end of the report"
run --check bad.dat
utf8_of "$tmp/check" | cmp -s - "$tmp/out" ||
  fail "--check in a UTF-8 locale is not the UTF-8 form of the error report"

# --blocks keeps the ten block files, made if the folder is not there; the
# report is joined from them.
run --report DEFAULT.DAT --blocks kept --output w.txt
[ "$status" = 0 ] || fail "--blocks: status $status"
[ "$(ls "$work/kept" | tr '\n' ' ')" = "block1.txt block21.txt block211.txt block22.txt block31.txt block32.txt block4.txt block5.txt block6.txt block7.txt " ] ||
  fail "--blocks kept $(ls "$work/kept" | tr '\n' ' ')"
cmp -s "$tmp/text" "$work/w.txt" || fail "the report with --blocks differs"
cmp -s "$work/kept/block1.txt" <(head -c "$(wc -c <"$work/kept/block1.txt")" "$work/w.txt") ||
  fail "the report does not begin with the kept block 1"
[ -z "$(ls -A "$TMPDIR")" ] || fail "--blocks left in TMPDIR: $(ls -A "$TMPDIR")"
# A folder that is there in another letter case is that folder.
rm -r "$work/kept"/*
run --report DEFAULT.DAT --blocks KEPT --output w.txt
[ "$status" = 0 ] && [ "$(ls "$work/kept" | wc -l)" = 10 ] && [ ! -e "$work/KEPT" ] ||
  fail "--blocks KEPT: status $status, kept holds $(ls "$work/kept" | tr '\n' ' ')"

[ "$failures" = 0 ] || exit 1
echo "batch test passed"

# K_Sunduk without the screen in a scratch project: --create with and
# without --replace, --list, --restore with and without --yes, and the
# exit statuses of refusals and wrong usage.
# Usage: bash ksunduk_commands_test.sh BINDIR
set -u
bindir=$(cd "${1:?usage: ksunduk_commands_test.sh BINDIR}" && pwd) || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ksunduk_commands.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
export LANG=C.UTF-8 LC_ALL=
source "$(dirname "$0")/ksunduk_lib.sh" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

project="$tmp/project"
mkdir -p "$project/src"
cd "$project" || exit 1
description 05_01_02 "old comment" >ksd_info
printf 'main\n' >main.c
printf 'util\n' >src/util.c
today=$(date +%d_%m_%y)
copy="$today.KSD"

ksunduk --create --comment "first copy"
[ "$status" = 0 ] || fail "--create ended with $status: $(cat "$tmp/err")"
[ -f "$copy/main.c" ] && [ -f "$copy/src/util.c" ] && [ -f "$copy/ksd_info" ] || fail "the copy $copy lacks files"
grep -qx "main.c" "$tmp/out" && grep -qx 'src\\util.c' "$tmp/out" || fail "the log does not name the files: $(cat "$tmp/out")"
grep -q "^$today"$'\r' "$copy/ksd_info" || fail "the copy's description is not dated today"
grep -q "^first copy" "$copy/ksd_info" || fail "the comment is not in the copy's description"
# The project's description keeps its comment and gets the copy's date,
# time and folder.
grep -q "^old comment" ksd_info && ! grep -q "first copy" ksd_info || fail "the project's comment was changed"
[ "$(sed -n '15p;18p;21p' ksd_info)" = "$(sed -n '15p;18p;21p' "$copy/ksd_info")" ] ||
  fail "the project's description does not name the copy's date, time and folder"

printf 'changed\n' >main.c
ksunduk --create
[ "$status" = 1 ] || fail "a second --create without --replace ended with $status"
grep -q -- "--replace" "$tmp/err" || fail "the refusal does not name --replace: $(cat "$tmp/err")"
[ "$(cat "$copy/main.c")" = main ] || fail "the refused --create changed the copy"
ksunduk --create --replace --comment "second copy"
[ "$status" = 0 ] || fail "--create --replace ended with $status: $(cat "$tmp/err")"
[ "$(cat "$copy/main.c")" = changed ] || fail "--replace did not replace the copy"

# An older copy, made by hand, is listed after today's.
mkdir old.KSD
description 01_01_99 "from 1999" >old.KSD/ksd_info
mkdir notacopy.KSD
ksunduk --list
[ "$status" = 0 ] || fail "--list ended with $status"
printf '%s\t%s\t%s\t%s\n' "$copy" "$today" "$(sed -n 18p "$copy/ksd_info" | tr -d '\r')" "second copy" \
  "old.KSD" "01_01_99" "09:07" "from 1999" >"$tmp/list.expected"
diff "$tmp/list.expected" "$tmp/out" >&2 || fail "--list printed the wrong lines"

printf 'damaged\n' >main.c
rm src/util.c
ksunduk --restore "$copy"
[ "$status" = 64 ] || fail "--restore without --yes ended with $status"
[ "$(cat main.c)" = damaged ] || fail "--restore without --yes changed the project"
ksunduk --restore "$copy" --yes
[ "$status" = 0 ] || fail "--restore --yes ended with $status: $(cat "$tmp/err")"
[ "$(cat main.c)" = changed ] && [ "$(cat src/util.c)" = util ] || fail "the restore did not put the files back"

# A file that cannot be copied: the copy is made, the status is 1.
mkfifo pipe
ksunduk --create --replace
[ "$status" = 1 ] || fail "--create with a pipe in the project ended with $status"
grep -q "pipe - не скопирован" "$tmp/out" || fail "the log does not name the pipe: $(cat "$tmp/out")"
rm pipe

# A comment the description cannot hold is refused before anything is
# copied, with what is wrong named; the copy stays as it was.
cp "$copy/ksd_info" "$tmp/info.before"
while IFS='|' read -r comment said; do
  ksunduk --create --replace --comment "$(printf "$comment")"
  [ "$status" = 64 ] || fail "--comment '$comment' ended with $status, not 64"
  grep -qF -- "$said" "$tmp/err" || fail "--comment '$comment': the refusal does not say '$said': $(cat "$tmp/err")"
  cmp -s "$tmp/info.before" "$copy/ksd_info" || fail "--comment '$comment' changed the copy"
done <<'CASES'
price 5 \342\202\254|U+20AC
a\tb and a\tc|U+0009
\377 is no UTF-8|0xFF
1\n2\n3\n4\n5\n6\n7|больше шести строк
CASES
ksunduk --create --replace --comment "$(printf 'x%.0s' $(seq 256))"
[ "$status" = 64 ] && grep -qF "строка 1 комментария длиннее 255 знаков" "$tmp/err" || fail "a 256-character comment line was not refused"
# Six lines, the last one ended, are the whole comment.
ksunduk --create --replace --comment $'1\n2\n3\n4\n5\n6\n'
[ "$status" = 0 ] || fail "a six-line comment ended with $status: $(cat "$tmp/err")"
[ "$(sed -n 24,30p "$copy/ksd_info" | tr -d '\r' | tr '\n' ' ')" = "1 2 3 4 5 6  " ] || fail "the six comment lines are not lines 24-29"
# The companions of --create and --restore are not options of their own.
for args in "--comment x" "--replace" "--list --comment x" "--restore $copy --replace" "--yes" "--create --yes"; do
  # shellcheck disable=SC2086
  ksunduk $args
  [ "$status" = 64 ] || fail "'$args' ended with $status, not 64"
  grep -qE -- "ключ --(comment|replace) нужен с ключом --create|ключ --yes нужен с ключом --restore" "$tmp/err" ||
    fail "'$args' does not say which action it needs: $(cat "$tmp/err")"
done
# A listing standard output cannot take is a failure.
"$bindir/k_sunduk" --list </dev/null >/dev/full 2>"$tmp/err"
[ "$?" = 74 ] && grep -qF "k_sunduk: стандартный вывод" "$tmp/err" || fail "--list into a full output did not end with 74"

# Folders in the copy's way: an empty one is used as it is; a *.KSD
# folder without a ksd_info (a copy cut short) only with --replace.
rm -rf "$copy" && mkdir "$copy"
ksunduk --create
[ "$status" = 0 ] && [ -f "$copy/main.c" ] || fail "an empty copy folder was not used: $status $(cat "$tmp/err")"
rm -rf "$copy" && mkdir "$copy" && printf 'stale\n' >"$copy/stale.c"
ksunduk --create
[ "$status" = 1 ] && grep -q -- "--replace" "$tmp/err" && [ -f "$copy/stale.c" ] ||
  fail "a copy folder without ksd_info was not refused: $status $(cat "$tmp/err")"
ksunduk --create --replace
[ "$status" = 0 ] && [ -f "$copy/ksd_info" ] && [ ! -e "$copy/stale.c" ] ||
  fail "--replace did not replace a copy folder without ksd_info: $status $(cat "$tmp/err")"

# Masks: one that leaves the project is skipped and makes the status 1;
# one that finds nothing is no failure.
cp ksd_info "$tmp/ksd_info.kept"
for masks in "1 *.c ../*" "0 *.c *.none"; do
  read -r want ours theirs <<<"$masks"
  description 05_01_02 "masks" "$ours" "$theirs" >ksd_info
  ksunduk --create --replace
  [ "$status" = "$want" ] || fail "masks $ours $theirs: --create ended with $status, not $want"
done
grep -qx "File not found - \*.none" "$tmp/out" || fail "no 'File not found' line: $(cat "$tmp/out")"
cp "$tmp/ksd_info.kept" ksd_info

# A name holding a line break is one line of the log.
printf 'x\n' >$'two\nlines.c'
ksunduk --create --replace
grep -qxF 'two\nlines.c' "$tmp/out" && ! grep -qx "lines.c" "$tmp/out" || fail "the log split a name: $(cat "$tmp/out")"
rm $'two\nlines.c'

# A copy made on DOS: its upper-case names restore onto the project's
# files of other spelling, its description onto the project's.
mkdir DOS.KSD
printf 'from dos\n' >DOS.KSD/MAIN.C
description 01_01_90 "dos" "*.*" >DOS.KSD/KSD_INFO
ksunduk --restore DOS.KSD --yes
[ "$status" = 0 ] || fail "the restore of a DOS copy ended with $status: $(cat "$tmp/err")"
[ "$(cat main.c)" = "from dos" ] && [ ! -e MAIN.C ] || fail "MAIN.C did not restore onto main.c"
grep -qx "MAIN.C -> main.c" "$tmp/out" || fail "the log does not say where MAIN.C went: $(cat "$tmp/out")"
cmp -s DOS.KSD/KSD_INFO ksd_info && [ ! -e KSD_INFO ] || fail "the description was not restored onto ksd_info"
cp "$tmp/ksd_info.kept" ksd_info

for args in "--restore" "--restore $copy extra" "--create --bogus" "--list --yes" "--create --comment"; do
  # shellcheck disable=SC2086
  ksunduk $args
  [ "$status" = 64 ] || fail "'$args' ended with $status, not 64"
done
ksunduk --restore nothing.KSD --yes
[ "$status" = 1 ] || fail "--restore of a missing copy ended with $status"

mkdir "$tmp/empty"
(cd "$tmp/empty" && "$bindir/k_sunduk" --create </dev/null >/dev/null 2>&1)
[ "$?" = 2 ] || fail "--create without ksd_info did not end with 2"

[ "$failures" = 0 ] || exit 1
echo "ksunduk commands test passed"

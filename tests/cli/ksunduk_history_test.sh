# K_Sunduk's copies as a history, from the command line: --verify finds
# what no longer matches a copy's list, --diff names exactly the changes,
# --prune removes exactly the oldest copies named by date, --restore with
# paths puts back exactly those; copies without a list still list,
# restore and compare.
# Usage: bash ksunduk_history_test.sh BINDIR
set -u
bindir=$(cd "${1:?usage: ksunduk_history_test.sh BINDIR}" && pwd) || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ksunduk_history.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
export LANG=C.UTF-8 LC_ALL=
source "$(dirname "$0")/ksunduk_lib.sh" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

today=$(date +%d_%m_%y)
project="$tmp/project"

# A project: files in its folder and in src, and its description.
fixture() {
  rm -rf "$project"
  mkdir -p "$project/src"
  cd "$project" || exit 1
  description 05_01_02 "history" >ksd_info
  printf 'main\n' >main.c
  printf 'notes\n' >notes.txt
  for i in 1 2 3 4; do printf 'unit %s\n' "$i" >"src/u$i.pas"; done
}

# as_copy NAME DATE [PROJECT]: today's copy renamed to NAME.KSD, its
# description dated DATE at 09:07 (and naming another project, where
# given).
as_copy() {
  mv "$today.KSD" "$1.KSD" &&
    sed -i -e "15s/.*/$2\r/" -e "18s/.*/09:07\r/" -e "21s/.*/$1.KSD\r/" "$1.KSD/ksd_info" &&
    if [ $# -gt 2 ]; then sed -i "6s/.*/$3\r/" "$1.KSD/ksd_info"; fi
}

# run WANT ARGS...: the command, which is to end with WANT.
run() {
  local want=$1
  shift
  ksunduk "$@"
  [ "$status" = "$want" ] || fail "'$*' ended with $status, not $want: $(cat "$tmp/err")"
}

fixture
run 0 --create
as_copy 01_01_26 01_01_26

# --verify: every copy whole; then a flipped byte, a file gone and one
# more, each named, and status 1; a copy without a list gives 2.
run 0 --verify
grep -qx "01_01_26.KSD - в порядке, файлов: 6" "$tmp/out" || fail "--verify says: $(cat "$tmp/out")"
printf 'mAin\n' >01_01_26.KSD/main.c
touch -r main.c 01_01_26.KSD/main.c
rm 01_01_26.KSD/src/u2.pas
printf 'extra\n' >01_01_26.KSD/src/extra.pas
run 1 --verify 01_01_26.KSD
printf '%s\n' '01_01_26.KSD\main.c - содержимое не совпадает со списком' '01_01_26.KSD\src\u2.pas - нет в копии' \
  '01_01_26.KSD\src\extra.pas - нет в списке' >"$tmp/want"
diff "$tmp/want" "$tmp/out" >&2 || fail "--verify named the wrong files"
mkdir OLD.KSD && cp main.c OLD.KSD/ && description 01_01_90 "old" >OLD.KSD/ksd_info
run 2 --verify OLD.KSD
grep -qx "OLD.KSD - нет списка файлов" "$tmp/out" || fail "--verify of a copy without a list says: $(cat "$tmp/out")"
run 1 --verify
run 1 --verify NONE.KSD
rm -rf 01_01_26.KSD

# --diff: exactly the changes since a copy, by metadata; none is status 0.
run 0 --create
run 0 --diff "$today.KSD"
[ ! -s "$tmp/out" ] || fail "--diff of an unchanged project says: $(cat "$tmp/out")"
printf 'main, changed\n' >main.c
chmod 600 notes.txt
rm src/u3.pas
printf 'new\n' >src/u5.pas
touch -d '2001-01-01' src/u4.pas
printf 'not taken\n' >src/sub.txt && mkdir -p docs && printf 'no mask\n' >docs/readme
run 1 --diff "$today.KSD"
printf '%s\n' 'M main.c' 'M notes.txt' 'A src\sub.txt' 'D src\u3.pas' 'M src\u4.pas' 'A src\u5.pas' >"$tmp/want"
diff "$tmp/want" "$tmp/out" >&2 || fail "--diff named the wrong changes"
# Two copies compared; a copy without a list by its files' facts.
as_copy 02_01_26 02_01_26
run 0 --create
run 1 --diff 02_01_26.KSD "$today.KSD"
diff "$tmp/want" "$tmp/out" >&2 || fail "--diff of two copies named the wrong changes"
run 0 --diff "$today.KSD" "$today.KSD"
rm -rf OLD.KSD && mkdir OLD.KSD && cp -a main.c notes.txt OLD.KSD/ && description 01_01_90 "old" "*.*" >OLD.KSD/ksd_info
description 05_01_02 "history" "*.*" >ksd_info
run 0 --diff OLD.KSD
printf 'again\n' >main.c
run 1 --diff OLD.KSD
[ "$(cat "$tmp/out")" = "M main.c" ] || fail "--diff against a copy without a list says: $(cat "$tmp/out")"
run 2 --diff NONE.KSD
run 64 --diff
run 64 --diff "$today.KSD" OLD.KSD third
rm -rf ./*.KSD

# --prune: of the copies named by their date, the oldest beyond N; never
# one the user named, one whose date cannot be read, one of another
# project; nothing without --yes.
fixture
for day in 01 02 03 04 05; do
  run 0 --create
  as_copy "${day}_01_26" "${day}_01_26"
done
run 0 --create
as_copy MINE 06_01_25
run 0 --create
as_copy 07_01_25 07_01_25 other
run 0 --create
as_copy xx_01_26 xx_01_26
before=$(ls -d ./*.KSD | sort)
run 0 --prune --keep 2
printf '%s\n' "Будет удалена копия 01_01_26.KSD от 01_01_26 09:07" "Будет удалена копия 02_01_26.KSD от 02_01_26 09:07" \
  "Будет удалена копия 03_01_26.KSD от 03_01_26 09:07" >"$tmp/want"
diff "$tmp/want" "$tmp/out" >&2 || fail "--prune without --yes would remove the wrong copies"
[ "$(ls -d ./*.KSD | sort)" = "$before" ] || fail "--prune without --yes removed copies"
run 0 --prune --keep 2 --yes
[ "$(ls -d ./*.KSD | sort | tr '\n' ' ')" = "./04_01_26.KSD ./05_01_26.KSD ./07_01_25.KSD ./MINE.KSD ./xx_01_26.KSD " ] ||
  fail "--prune --yes left $(ls -d ./*.KSD | tr '\n' ' ')"
[ -z "$(temporaries "$project")" ] || fail "--prune left temporaries: $(temporaries "$project")"
run 0 --verify 05_01_26.KSD
run 0 --prune --keep 2 --yes
grep -qx "Удалять нечего" "$tmp/out" || fail "a second --prune says: $(cat "$tmp/out")"
for args in "--prune" "--prune --keep 0" "--prune --keep x" "--keep 2" "--prune --keep 1 extra" "--verify a b"; do
  # shellcheck disable=SC2086
  run 64 $args
done
(cd "$tmp" && mkdir -p bare && cd bare && "$bindir/k_sunduk" --prune --keep 1 </dev/null >/dev/null 2>&1)
[ "$?" = 2 ] || fail "--prune without a description did not end with 2"

# --restore with paths: exactly those, a file or a folder, found in any
# letter case; a path the copy lacks refuses the whole restore.
fixture
run 0 --create
snapshot . >"$tmp/made"
for f in main.c notes.txt src/u1.pas src/u2.pas; do printf 'damaged\n' >"$f"; done
run 0 --restore "$today.KSD" --yes MAIN.C src
[ "$(cat main.c)" = main ] && [ "$(cat src/u1.pas)" = "unit 1" ] && [ "$(cat src/u2.pas)" = "unit 2" ] ||
  fail "--restore with paths did not put them back"
[ "$(cat notes.txt)" = damaged ] || fail "--restore with paths put back a path not named"
run 1 --restore "$today.KSD" --yes notes.txt nothing.c
[ "$(cat notes.txt)" = damaged ] || fail "a refused --restore with paths changed the project"
run 1 --restore "$today.KSD" --yes KSD_LIST
run 0 --restore "$today.KSD" --yes notes.txt
diff "$tmp/made" <(snapshot .) >&2 || fail "the paths restored are not as they were copied"
# A folder the project lost comes back with them.
rm -rf src
run 0 --restore "$today.KSD" --yes src\\u3.pas
[ "$(ls src)" = u3.pas ] || fail "--restore of a path in a folder the project lost gave: $(ls src)"

# Old copies without a list: listed, restored, never linked to.
fixture
mkdir OLD.KSD && printf 'old main\n' >OLD.KSD/main.c && description 01_01_90 "old" >OLD.KSD/ksd_info
run 0 --list
grep -q "^OLD.KSD" "$tmp/out" || fail "--list leaves out a copy without a list"
run 0 --restore OLD.KSD --yes
[ "$(cat main.c)" = "old main" ] || fail "a copy without a list did not restore"
run 0 --create
[ "$(stat -c %i main.c)" != "$(stat -c %i "$today.KSD/main.c")" ] || fail "the copy shares a file with the project"
[ "$(stat -c %h "$today.KSD/main.c")" = 1 ] || fail "the copy linked to a copy without a list"

[ "$failures" = 0 ] || exit 1
echo "ksunduk history test passed"

# K_Sunduk's --create and --restore stopped at named moments of their work
# (the program raises the signal itself where KSUNDUK_STOP_AT asks it to,
# so every run stops at the same place): afterwards --list shows exactly
# the copies that are whole, the project and every earlier copy are as
# they were, nothing temporary is left after a stop signal, and what a
# SIGKILL left the next run removes. A second run never works beside a
# first one.
# Usage: bash ksunduk_stop_test.sh BINDIR
set -u
bindir=$(cd "${1:?usage: ksunduk_stop_test.sh BINDIR}" && pwd) || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ksunduk_stop.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
export LANG=C.UTF-8 LC_ALL=
source "$(dirname "$0")/ksunduk_lib.sh" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

today=$(date +%d_%m_%y)
work="$tmp/work"
project="$work/project"
earlier="$project/01_01_99.KSD"
copy="$project/$today.KSD"
shared="$project/31_12_98.KSD"

# A project of files in its folder and in src (one of them large, so that
# it is copied in parts), its description, an earlier copy, and a
# sentinel beside it.
fixture() {
  rm -rf "$work"
  mkdir -p "$project/src" "$earlier"
  printf 'beside the project\n' >"$work/sentinel"
  description 05_01_02 "kept" >"$project/ksd_info"
  for i in $(seq 10 29); do printf 'file %s\n' "$i" >"$project/f$i.txt"; done
  for i in $(seq 10 29); do printf 'unit %s\n' "$i" >"$project/src/u$i.pas"; done
  head -c 20000000 /dev/zero | tr '\0' 'x' >"$project/src/big.dat"
  printf 'old\n' >"$earlier/f10.txt"
  description 01_01_99 "earlier" >"$earlier/ksd_info"
}

# change_project: every other file of the project changed, two removed.
change_project() {
  local f n=0
  for f in "$project"/f*.txt "$project"/src/u*.pas; do
    n=$((n + 1))
    [ $((n % 2)) = 0 ] && printf 'changed %s\n' "$n" >"$f"
  done
  rm "$project/f11.txt" "$project/src/u11.pas"
}

# listed: the copy folders --list names; names NAME...: the same form.
listed() { (cd "$project" && ksunduk --list && cut -f1 "$tmp/out" | sort | tr '\n' ' '); }
names() { printf '%s\n' "$@" | sort | tr '\n' ' '; }

# shared_state: the older copy whose files the next one shares, where
# there is one.
shared_state() { [ ! -d "$shared" ] || snapshot "$shared"; }

# share_today: today's copy becomes an older one (31_12_98.KSD), whose
# files the next copy shares.
share_today() {
  mv "$copy" "$shared" &&
    sed -i -e '15s/.*/31_12_98\r/' -e '21s/.*/31_12_98.KSD\r/' "$shared/ksd_info"
}

signal_status() { case $1 in TERM) echo 143 ;; INT) echo 130 ;; HUP) echo 129 ;; KILL) echo 137 ;; esac; }

# Each case: what runs (create: a new copy; replace: --create --replace
# over today's copy, whose unchanged files it shares; restore: today's
# copy over the changed project; linked: a new copy sharing files with an
# older one; linkedrestore: a copy all of whose files are shared, over the
# changed project), where it stops, and with which signal.
cases=(
  "create lock:1 TERM" "create file:5 TERM" "create written:25 INT" "create info:1 HUP" "create publish:1 TERM"
  "create file:5 KILL" "create written:25 KILL" "create info:1 KILL" "create publish:1 KILL"
  "replace file:30 TERM" "replace info:1 TERM" "replace publish:1 TERM" "replace replace:1 TERM"
  "replace written:10 KILL" "replace info:1 KILL" "replace publish:1 KILL" "replace replace:1 KILL"
  "restore file:5 TERM" "restore written:12 TERM" "restore file:5 KILL" "restore written:12 KILL"
  # The restore's last file is the description: the 42nd it passes, the 21st it writes.
  "restore file:42 TERM" "restore written:21 KILL"
  "linked share:5 TERM" "linked written:3 INT" "linked list:1 TERM" "linked share:5 KILL" "linked list:1 KILL"
  "linked publish:1 KILL" "linkedrestore file:5 TERM" "linkedrestore written:12 KILL"
)
for c in "${cases[@]}"; do
  read -r what at signal <<<"$c"
  fixture
  cd "$project" || exit 1
  case $what in
    create | linked) args=(--create) ;;
    replace) args=(--create --replace) ;;
    restore | linkedrestore) args=(--restore "$today.KSD" --yes) ;;
  esac
  if [ "$what" != create ]; then
    ksunduk --create
    [ "$status" = 0 ] || fail "$c: the first copy ended with $status"
    case $what in
      linked) share_today ;;
      linkedrestore) share_today && ksunduk --create ;;
    esac
    [ -d "$copy" ] && made=$(snapshot "$copy")
    change_project
  fi
  before_shared=$(shared_state)
  before_earlier=$(snapshot "$earlier")
  rm -rf "$tmp/was" && mkdir "$tmp/was" && find . -mindepth 1 -maxdepth 1 ! -name '*.KSD' -exec cp -a {} "$tmp/was/" \;
  KSUNDUK_STOP_AT="$at:$signal" ksunduk "${args[@]}"
  [ "$status" = "$(signal_status "$signal")" ] || fail "$c: ended with $status: $(cat "$tmp/err")"

  # The copies: the earlier one as it was, today's whole or not there.
  [ "$(snapshot "$earlier")" = "$before_earlier" ] || fail "$c: the earlier copy changed"
  [ "$(shared_state)" = "$before_shared" ] || fail "$c: the copy sharing its files changed"
  [ "$(cat "$work/sentinel")" = "beside the project" ] || fail "$c: the sentinel changed"
  case $what in
    create | linked)
      [ "$what" = create ] && want=$(names 01_01_99.KSD) || want=$(names 01_01_99.KSD 31_12_98.KSD)
      [ "$(listed)" = "$want" ] || fail "$c: --list shows $(listed)"
      [ ! -e "$copy" ] || fail "$c: a copy folder is there" ;;
    replace)
      [ "$(listed)" = "$(names 01_01_99.KSD "$today.KSD")" ] || fail "$c: --list shows $(listed)"
      if [ "$at" = replace:1 ]; then
        [ "$(cat "$copy/f13.txt")" = "changed 4" ] && [ ! -e "$copy/f11.txt" ] ||
          fail "$c: the copy put in place is not the new one"
      else
        [ "$(snapshot "$copy")" = "$made" ] || fail "$c: the old copy changed"
      fi ;;
    restore | linkedrestore)
      [ "$(snapshot "$copy")" = "$made" ] || fail "$c: the copy changed" ;;
  esac
  # The project as it was; a restore's files each as they were or as in
  # the copy, its description (put back last) as it was.
  if [ "$what" = restore ] || [ "$what" = linkedrestore ]; then
    for f in $(cd "$copy" && find . -type f ! -name ksd_info); do
      cmp -s "$copy/$f" "$f" || cmp -s "$tmp/was/$f" "$f" || { [ ! -e "$tmp/was/$f" ] && [ ! -e "$f" ]; } ||
        fail "$c: $f is neither as it was nor as in the copy"
    done
    cmp -s "$tmp/was/ksd_info" ksd_info || fail "$c: the project's ksd_info changed"
  else
    # Once the copy is in place its date, time and folder are the project's.
    [ "$at" != replace:1 ] || cp -a "$project/ksd_info" "$tmp/was/ksd_info"
    [ "$(snapshot "$project")" = "$(snapshot "$tmp/was")" ] || fail "$c: the project changed"
  fi
  # What is left: nothing after a stop signal; after SIGKILL, of a copy at
  # most a folder under a temporary name.
  left=$(temporaries "$work")
  if [ "$signal" != KILL ]; then
    [ -z "$left" ] || fail "$c: temporaries stayed: $left"
  elif [ "$what" = create ] || [ "$what" = replace ] || [ "$what" = linked ]; then
    [ -z "$(grep -v "^$project/\.~[^/]*$" <<<"$left")" ] || fail "$c: temporaries below the top: $left"
  fi
  # The next run does the work whole and removes what was left.
  ksunduk "${args[@]}"
  [ "$status" = 0 ] || fail "$c: the next run ended with $status: $(cat "$tmp/err")"
  [ -z "$(temporaries "$work")" ] || fail "$c: the next run left temporaries: $(temporaries "$work")"
  want=$(names 01_01_99.KSD "$today.KSD")
  [ -d "$shared" ] && want=$(names 01_01_99.KSD 31_12_98.KSD "$today.KSD")
  [ "$(listed)" = "$want" ] || fail "$c: after the next run --list shows $(listed)"
  [ "$(shared_state)" = "$before_shared" ] || fail "$c: after the next run the copy sharing its files changed"
  if [ "$what" = linked ]; then
    [ "$(stat -c %i "$copy/src/big.dat")" = "$(stat -c %i "$shared/src/big.dat")" ] ||
      fail "$c: the next copy does not share the unchanged big.dat"
    [ "$(stat -c %i "$copy/f13.txt")" != "$(stat -c %i "$shared/f13.txt")" ] || fail "$c: the next copy shares a changed file"
  fi
  diff <(snapshot "$copy" | grep -v -e ksd_info -e KSD_LIST) <(snapshot "$project" | grep -v ksd_info) >&2 ||
    fail "$c: after the next run the copy and the project differ"
  cd "$tmp" || exit 1
done

# Two runs on one project: the second waits, refuses with a message and
# status 1, and leaves the first one's work alone; the first then ends as
# if alone.
fixture
cd "$project" || exit 1
KSUNDUK_STOP_AT="file:3:STOP" "$bindir/k_sunduk" --create </dev/null >"$tmp/first" 2>&1 &
first=$!
for _ in $(seq 200); do
  [ "$(cut -d' ' -f3 "/proc/$first/stat" 2>/dev/null)" = T ] && break
  sleep 0.05
done
ksunduk --create
[ "$status" = 1 ] || fail "a second run beside a first ended with $status"
grep -q "другой запуск" "$tmp/err" || fail "the second run says: $(cat "$tmp/err")"
[ -n "$(temporaries "$project")" ] || fail "the second run removed the first one's copy under way"
ksunduk --restore 01_01_99.KSD --yes
[ "$status" = 1 ] || fail "a restore beside a copy ended with $status"
[ "$(cat "$project/f10.txt")" = "file 10" ] || fail "the refused restore changed the project"
kill -CONT "$first"
wait "$first"
[ "$?" = 0 ] || fail "the first run ended with $?: $(cat "$tmp/first")"
[ -f "$copy/src/big.dat" ] && [ -z "$(temporaries "$project")" ] || fail "the first run did not end its copy"
cd "$tmp" || exit 1

# A prune stopped between two copies: the one it removed is gone whole,
# the others are as they were; the next prune removes the rest, and the
# copy kept, which shares its files with them, is whole.
for signal in TERM KILL; do
  fixture
  cd "$project" || exit 1
  for day in 01 02 03; do
    ksunduk --create
    mv "$copy" "${day}_01_26.KSD" && sed -i -e "15s/.*/${day}_01_26\r/" -e "21s/.*/${day}_01_26.KSD\r/" "${day}_01_26.KSD/ksd_info"
  done
  before=$(for day in 01 02 03; do snapshot "${day}_01_26.KSD"; done)
  KSUNDUK_STOP_AT="prune:2:$signal" ksunduk --prune --keep 1 --yes
  [ "$status" = "$(signal_status "$signal")" ] || fail "prune $signal: ended with $status: $(cat "$tmp/err")"
  [ ! -e 01_01_99.KSD ] || fail "prune $signal: the oldest copy is still there"
  [ "$(for day in 01 02 03; do snapshot "${day}_01_26.KSD"; done)" = "$before" ] || fail "prune $signal: a copy kept changed"
  [ -z "$(temporaries "$work")" ] || fail "prune $signal: temporaries stayed: $(temporaries "$work")"
  ksunduk --prune --keep 1 --yes
  [ "$status" = 0 ] && [ "$(listed)" = "03_01_26.KSD " ] || fail "prune $signal: the next prune left $(listed)"
  ksunduk --verify 03_01_26.KSD
  [ "$status" = 0 ] || fail "prune $signal: the copy kept is not whole: $(cat "$tmp/out")"
  cd "$tmp" || exit 1
done

[ "$failures" = 0 ] || exit 1
echo "ksunduk stop test passed"

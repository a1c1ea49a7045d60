# The example plant's full report printed through a real print queue: a
# scheduler of the test's own in a private folder, its queue writing what
# it would send to a printer into a file. The queue's print is the one the
# text filter makes of the job (checked page by page in the filter test),
# 7 A4 sheets; without VELTAROK_PRINTER, where there is no /dev/lp0, the
# job goes to the default destination; a queue that does not exist gives
# the alert with lp's whole reason and the queue named. Skipped (77) where
# no scheduler can be started.
# Usage: bash cups_queue_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1
source "$(dirname "$0")/print_lib.sh" || exit 1

bindir=${1:?usage: cups_queue_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
print_need texttopdf pdfinfo pdftotext python3 lp lpstat
for program in cupsd lpadmin; do
  [ -x "/usr/sbin/$program" ] || { echo "SKIP: /usr/sbin/$program is not installed (scripts/deps.sh installs it)" >&2; exit 77; }
done
skip() {
  echo "SKIP: $*" >&2
  exit 77
}

# The scheduler runs filters as another user when started as root: they
# must reach the folder.
chmod 755 "$E2E_TMP"
cups="$E2E_TMP/cups"
mkdir -p "$cups/spool/tmp" "$cups/cache" "$cups/state" "$cups/log" "$cups/out" "$cups/home"
chmod 755 "$cups"
chmod 1777 "$cups/out" "$cups/spool/tmp"
export CUPS_SERVER="$cups/cups.sock" HOME="$cups/home"
cat >"$cups/cupsd.conf" <<CONF
LogLevel info
Listen $CUPS_SERVER
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
FileDevice Yes
CONF
if [ "$(id -u)" != 0 ]; then
  printf 'User %s\nGroup %s\n' "$(id -un)" "$(id -gn)" >>"$cups/cups-files.conf"
fi
/usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd=$!
trap 'kill "$cupsd" 2>/dev/null; wait "$cupsd" 2>/dev/null; e2e_cleanup' EXIT
for ((i = 0; i < 100; i++)); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  kill -0 "$cupsd" 2>/dev/null || skip "the scheduler did not start: $(tail -n 2 "$cups/log/cupsd.out")"
  sleep 0.1
done
lpstat -r 2>/dev/null | grep -q "is running" || skip "the scheduler does not answer"
/usr/sbin/lpadmin -p Office -E -v "file://$cups/out/sheets.pdf" -P "$PRINT_PPD" -o PageSize=A4 -o media-default=A4 \
  2>"$cups/log/lpadmin" || skip "no queue could be set up: $(cat "$cups/log/lpadmin")"
/usr/sbin/lpadmin -d Office 2>>"$cups/log/lpadmin" || skip "no default destination: $(cat "$cups/log/lpadmin")"

# lp as the program runs it, keeping its arguments and the job on the way.
spooler="$E2E_TMP/spooler"
mkdir "$spooler"
cat >"$spooler/lp" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >'$spooler/args'
cat >'$spooler/job.txt'
exec '$(command -v lp)' "\$@" <'$spooler/job.txt'
SCRIPT
chmod +x "$spooler/lp"
workdir="$E2E_TMP/work"
mkdir "$workdir"
print_make_report "$workdir"

# print_and_leave: the print done, VELTAROK left, the queue's sheets as
# $cups/out/NAME.pdf once the job has completed.
print_and_leave() {
  rm -f "$cups/out/sheets.pdf"
  print_through_menu "$workdir"
  e2e_keys x
  e2e_wait_for "ВЫХОД ИЗ VELTAROK"
  e2e_leave_veltarok
  for ((i = 0; i < 300; i++)); do
    [ -s "$cups/out/sheets.pdf" ] && [ -z "$(lpstat -o Office 2>/dev/null)" ] && break
    sleep 0.1
  done
  [ -s "$cups/out/sheets.pdf" ] && [ -z "$(lpstat -o Office 2>/dev/null)" ] ||
    e2e_fail "the queue printed nothing: $(lpstat -l -p Office 2>&1 | tail -n 3)"
  mv "$cups/out/sheets.pdf" "$cups/out/$1.pdf"
}

# The words and places of a PDF's text, page by page.
words() { pdftotext -bbox "$1" - | grep -E '<(page|word) '; }

PRINT_ENV=(VELTAROK_PRINTER=lp:Office "PATH=$spooler:$PATH" "CUPS_SERVER=$CUPS_SERVER" "HOME=$HOME")
print_and_leave queue
[ "$(head -n 2 "$spooler/args" | tr '\n' ' ')" = "-d Office " ] || e2e_fail "lp was not given the queue: $(cat "$spooler/args")"
[ "$(pdfinfo "$cups/out/queue.pdf" | sed -n 's/^Pages: *//p')" = 7 ] ||
  e2e_fail "the queue printed $(pdfinfo "$cups/out/queue.pdf" | grep '^Pages') for the report's 7 pages"
PPD="$PRINT_PPD" CHARSET=utf-8 CONTENT_TYPE=text/plain "$PRINT_FILTERS/texttopdf" 1 user Work.txt 1 \
  "media=A4 $(sed -n '/^-o$/{n;p}' "$spooler/args" | tr '\n' ' ')" "$spooler/job.txt" >"$E2E_TMP/filter.pdf" 2>/dev/null ||
  e2e_fail "the text filter failed"
print_check_pdf "$spooler/job.txt" "$E2E_TMP/filter.pdf" "$spooler/args" 595 842
cmp -s <(words "$cups/out/queue.pdf") <(words "$E2E_TMP/filter.pdf") ||
  e2e_fail "the queue's sheets are not the text filter's"

# Without VELTAROK_PRINTER and /dev/lp0: the default destination.
if [ ! -e /dev/lp0 ]; then
  PRINT_ENV=("PATH=$spooler:$PATH" "CUPS_SERVER=$CUPS_SERVER" "HOME=$HOME")
  print_and_leave default
  grep -qx -- -d "$spooler/args" && e2e_fail "a queue was named: $(cat "$spooler/args")"
  cmp -s <(words "$cups/out/default.pdf") <(words "$cups/out/queue.pdf") ||
    e2e_fail "the default destination printed other sheets"
fi

# A queue that does not exist: lp's whole first error line, the queue
# named, the retry question; "Нет" gives up.
reason=$(PATH="$spooler:$PATH" lp -d Missing </dev/null 2>&1 >/dev/null | head -n 1)
[ -n "$reason" ] || e2e_fail "lp gave no reason for a missing queue"
PRINT_ENV=(VELTAROK_PRINTER=lp:Missing "PATH=$spooler:$PATH" "CUPS_SERVER=$CUPS_SERVER" "HOME=$HOME")
print_through_menu "$workdir" "ОШИБКА!!! Печать не удалась"
alert=$(e2e_screen | sed -n 's/^[^║]*║ *\(.*[^ ]\) *║[^║]*$/\1/p' | tail -n +2 | tr '\n' ' ')
for shown in "ОШИБКА!!! Печать не удалась: $reason (код 1)" "Принтер: очередь CUPS Missing" \
  "Его задает переменная VELTAROK_PRINTER"; do
  [[ "$alert" == *"$shown"* ]] || e2e_fail "the alert does not show \"$shown\": $alert"
done
e2e_keys x
e2e_wait_for "Принтер не печатает! Повторить попытку?"
e2e_keys Enter
e2e_wait_for "Данные ненапечатаны или некорректно напечатаны"
e2e_keys x
e2e_wait_for "ВЫХОД ИЗ VELTAROK"
e2e_leave_veltarok
echo "cups queue test passed"

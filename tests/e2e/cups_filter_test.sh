# The example plant's full report printed through the spooler (lp:QUEUE)
# comes out as the spooler's own text filter prints it with the options
# chosen for it: one sheet for each of its 7 pages, none blank after the
# last, no line wrapped, on A4 unless the options name another paper.
# lp and lpoptions are stand-ins that keep the job, so no scheduler is
# needed.
# Usage: bash cups_filter_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1
source "$(dirname "$0")/print_lib.sh" || exit 1

bindir=${1:?usage: cups_filter_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
print_need texttopdf pdfinfo pdftotext python3

workdir="$E2E_TMP/work"
spooler="$E2E_TMP/spooler"
mkdir -p "$workdir" "$spooler"
print_make_report "$workdir"
cat >"$spooler/lp" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >'$spooler/args'
cat >'$spooler/job.txt'
SCRIPT
# The queue says nothing of its paper.
printf '#!/bin/sh\n' >"$spooler/lpoptions"
chmod +x "$spooler/lp" "$spooler/lpoptions"

# Each paper: the lp options, the sheet's size in points (as the printer
# description gives it), the media the queue prints on.
for paper in "|595 842|A4" "-o media=Letter|612 792|Letter"; do
  IFS='|' read -r options size media <<<"$paper"
  PRINT_ENV=(VELTAROK_PRINTER=lp:Office "VELTAROK_LP_OPTIONS=$options" "PATH=$spooler:$PATH")
  rm -f "$spooler/args" "$spooler/job.txt"
  print_through_menu "$workdir"
  e2e_keys x
  e2e_wait_for "ВЫХОД ИЗ VELTAROK"
  e2e_leave_veltarok
  [ -s "$spooler/job.txt" ] || e2e_fail "lp got no job"
  # The filter gets the job's -o options, as the scheduler hands them on.
  filter_options="media=$media $(sed -n '/^-o$/{n;p}' "$spooler/args" | tr '\n' ' ')"
  PPD="$PRINT_PPD" CHARSET=utf-8 CONTENT_TYPE=text/plain \
    "$PRINT_FILTERS/texttopdf" 1 user Work.txt 1 "$filter_options" "$spooler/job.txt" \
    >"$E2E_TMP/job.pdf" 2>"$E2E_TMP/filter.log" || e2e_fail "the text filter failed: $(tail -n 3 "$E2E_TMP/filter.log")"
  [ "$(pdfinfo "$E2E_TMP/job.pdf" | sed -n 's/^Pages: *//p')" = 7 ] ||
    e2e_fail "$media: $(pdfinfo "$E2E_TMP/job.pdf" | grep '^Pages') for the report's 7 pages"
  print_check_pdf "$spooler/job.txt" "$E2E_TMP/job.pdf" "$spooler/args" ${size% *} ${size#* }
done
echo "cups filter test passed"

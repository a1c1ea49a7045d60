# Printing the example plant's full report through the spooler, and
# reading back what the spooler's own text filter made of it.
#
#   source "$(dirname "$0")/print_lib.sh"   # after lib.sh
#   print_need pdfinfo pdftotext ...        # skipped (77) without them
#   print_make_report WORKDIR               # WORKDIR/Work.txt
#   PRINT_ENV=(VELTAROK_PRINTER=lp:Office ...)
#   print_through_menu WORKDIR              # item 10, up to the panel that ends it
#   print_check_pdf JOB.txt OUT.pdf LPI WIDTH HEIGHT

# Where the spooler keeps its filters (Debian: /usr/lib/cups).
PRINT_FILTERS=
for dir in /usr/lib/cups/filter /usr/libexec/cups/filter; do
  [ -x "$dir/texttopdf" ] && { PRINT_FILTERS=$dir; break; }
done
# A driver description of a plain PDF printer, which the text filter needs
# to know the sheet.
PRINT_PPD=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd

# print_need PROGRAM...: each is installed (texttopdf: the text filter and
# its printer description), else the test is skipped.
print_need() {
  local need
  for need in "$@"; do
    case $need in
      texttopdf) [ -n "$PRINT_FILTERS" ] && [ -r "$PRINT_PPD" ] ;;
      *) command -v "$need" >/dev/null 2>&1 ;;
    esac || {
      echo "SKIP: $need is not installed (scripts/deps.sh installs it)" >&2
      exit 77
    }
  done
}

# print_make_report WORKDIR: the example plant's full report as Work.txt.
print_make_report() {
  local repo
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  "$bindir/veltarok" --report "$repo/examples/DEFAULT.DAT" --output "$1/Work.txt" ||
    e2e_fail "the example's report could not be made"
}

# print_through_menu WORKDIR [TEXT]: VELTAROK started in WORKDIR with the
# settings PRINT_ENV (PATH among them, which tmux would not pass on) prints
# Work.txt through main menu item 10 until it shows TEXT (by default the
# panel of a print done).
PRINT_ENV=()
print_through_menu() {
  local shown=${2:-"Данные благополучно напечатаны из файла 'Work.txt'"}
  e2e_start "$1" env -u VELTAROK_PRINTER -u VELTAROK_LP_OPTIONS "${PRINT_ENV[@]}" "$bindir/veltarok"
  e2e_wait_for "ВЫХОД ИЗ VELTAROK"
  local i
  for ((i = 0; i < 9; i++)); do e2e_keys Down; done
  e2e_keys Enter
  e2e_wait_for "Печатать из файла? Work     .TXT"
  e2e_keys Enter
  e2e_wait_for "Подготовьте принтер и нажмите любую клавишу..."
  e2e_keys x
  e2e_wait_for "$shown" 30
}

# print_check_pdf JOB OUT ARGS WIDTH HEIGHT: OUT, the PDF the text filter
# made of the job text JOB with lp's arguments ARGS (one a line), has one
# sheet of WIDTH x HEIGHT points for each page of the job, none more, and
# the text of each page on the rows of its lines: a wrapped line would
# take a row more and move the rest down. The rows are read from where the
# filter places its lines of text.
print_check_pdf() {
  local job=$1 pdf=$2 args=$3 width=$4 height=$5 info
  info=$(pdfinfo "$pdf") || e2e_fail "pdfinfo cannot read $pdf"
  printf '%s\n' "$info" | grep -q "^Page size: *$width x $height pts" ||
    e2e_fail "the sheets are not $width x $height: $(printf '%s\n' "$info" | grep '^Page size')"
  python3 - "$job" "$pdf" "$(printf '%s\n' "$info" | sed -n 's/^Pages: *//p')" "$(print_option lpi "$args")" \
    "$((height - $(print_option page-top "$args")))" <<'PYTHON' || e2e_fail "the print does not show the report's pages"
import math, re, sys, zlib
job, pdf, pages, lpi, top = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
step = 72 / lpi
text = open(job, encoding="utf-8").read().split("\f")
if text and not text[-1]:
    text.pop()  # after the form feed that ends the last page
want = [[i for i, line in enumerate(page.split("\n")) if line] for page in text]
got = []
for raw in re.findall(rb"stream\r?\n(.*?)endstream", open(pdf, "rb").read(), re.S):
    try:
        content = zlib.decompressobj().decompress(raw)
    except zlib.error:
        content = raw  # not compressed
    # Each run of text starts at its line's baseline: "BT x y Td".
    baselines = [float(y) for y in re.findall(rb"BT\s+[-\d.]+\s+([-\d.]+)\s+Td", content)]
    if baselines:
        got.append(sorted({math.floor((top - y) / step) for y in baselines}))
if len(got) != pages:
    sys.exit(f"pdfinfo counts {pages} sheets, the content {len(got)}")
if len(got) != len(want):
    sys.exit(f"{len(got)} sheets for {len(want)} report pages")
for n, (rows, lines) in enumerate(zip(got, want), 1):
    if rows != lines:
        sys.exit(f"sheet {n}: text on rows {rows}, the report's lines are on {lines}")
print(f"{len(got)} sheets, each a page of the report, no line wrapped")
PYTHON
}

# The value of lp's -o NAME=... in a file of its arguments, one a line.
print_option() { grep -x "$1=.*" "$2" | tail -n 1 | cut -d= -f2-; }

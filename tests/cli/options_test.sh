# The command-line conventions of both programs: help, version, a wrong
# option and a missing terminal, each with its exit status and where its
# text goes. Needs no terminal: every run has its input from /dev/null.
# Usage: bash options_test.sh BINDIR
set -u
bindir=$(cd "${1:?usage: options_test.sh BINDIR}" && pwd) || exit 1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/options.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
export LANG=C.UTF-8
failures=0

# check PROGRAM ARG STATUS STREAM TEXT: the run ends with STATUS and TEXT
# is in STREAM (out or err); the other stream stays empty.
check() {
  local program=$1 arg=$2 want=$3 stream=$4 text=$5 status
  (cd "$tmp" && "$bindir/$program" "$arg" </dev/null >"$tmp/out" 2>"$tmp/err")
  status=$?
  local other=err
  [ "$stream" = err ] && other=out
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" "$tmp/$stream" || [ -s "$tmp/$other" ]; then
    echo "FAIL: $program $arg: status $status (want $want), std$stream should hold '$text'" >&2
    sed 's/^/  out: /' "$tmp/out" >&2
    sed 's/^/  err: /' "$tmp/err" >&2
    failures=$((failures + 1))
  fi
}

for program in veltarok k_sunduk; do
  case $program in
    veltarok) version="VELTAROK 2.12" ;;
    k_sunduk) version="K_Sunduk 1.00" ;;
  esac
  check $program --help 0 out "$version by Vatrusin"
  check $program -h 0 out "--version"
  check $program --version 0 out "$version"
  check $program -V 0 out "$version"
  check $program --frobnicate 64 err "неизвестный ключ '--frobnicate'"
  check $program --frobnicate 64 err "$program --help"
  check $program "" 1 err "работает только в терминале"
done
# Help and version that cannot be written are a failure, not a success.
for program in veltarok k_sunduk; do
  for arg in --help --version; do
    (cd "$tmp" && "$bindir/$program" "$arg" </dev/null >/dev/full 2>"$tmp/err")
    status=$?
    if [ "$status" != 74 ] || ! grep -qF "$program: стандартный вывод: нет места на диске (код 28)" "$tmp/err"; then
      echo "FAIL: $program $arg >/dev/full: status $status (want 74), stderr: $(cat "$tmp/err")" >&2
      failures=$((failures + 1))
    fi
  done
done
# The help names the work without the screen and its exit statuses.
check veltarok --help 0 out "veltarok --check ДАННЫЕ"
check veltarok --help 0 out "veltarok --compare ДАННЫЕ ДАННЫЕ..."
check veltarok --help 0 out "veltarok --sensitivity ДАННЫЕ [--range ПРОЦЕНТ] [--steps N]"
check veltarok --help 0 out "74 - не записан файл отчета или блока"
# The DOS keys stay as they were: /? needs no terminal, /R one.
check veltarok "/?" 0 out "/R  (переопределение значений по умолчанию)"
check veltarok "/R" 1 err "работает только в терминале"
# Help and version are printed as one line each where asked.
[ "$(cd "$tmp" && "$bindir/veltarok" --version | wc -l)" = 1 ] || { echo "FAIL: --version is not one line" >&2; failures=$((failures + 1)); }
# Nothing is written into the working folder by any of these.
[ -z "$(ls -A "$tmp" | grep -v -x -e out -e err)" ] || { echo "FAIL: files left in the working folder" >&2; failures=$((failures + 1)); }

[ "$failures" = 0 ] || exit 1
echo "options test passed"

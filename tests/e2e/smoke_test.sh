# The program starts in an empty working directory, and the terminal is
# given back in its normal state when it ends, by itself or on SIGTERM or
# SIGQUIT.
# Usage: bash smoke_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: smoke_test.sh BINDIR}
[ -x "$bindir/veltarok" ] || e2e_fail "no program $bindir/veltarok"
workdir="$E2E_TMP/work"
mkdir "$workdir"

for stop in TERM:143 QUIT:131; do
  signal=${stop%:*} expected=${stop#*:}
  e2e_start "$workdir" "$bindir/veltarok"
  pid=$(e2e_pid)

  # Running means: it has taken the terminal and drawn something.
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    e2e_ended && break
    if [ "$(e2e_pane '#{alternate_on}')" = 1 ] && e2e_screen | grep -q '[^[:space:]]'; then
      break
    fi
    sleep 0.1
  done

  if e2e_ended; then
    status=$(e2e_wait_exit)
    [ "$status" = 0 ] || e2e_fail "veltarok ended by itself with status $status"
  else
    e2e_signal "$signal"
    status=$(e2e_wait_exit 5)
    [ "$status" = "$expected" ] || e2e_fail "after SIG$signal the status is $status, not $expected"
    kill -0 "$pid" 2>/dev/null && e2e_fail "process $pid still exists"
  fi
  e2e_check_terminal_sane
  e2e_kill
done
echo "smoke test passed"

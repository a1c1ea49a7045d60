# Started from a shell with its output in a pipe, each program says in one
# line that it needs a terminal and ends with status 1, drawing nothing.
# Usage: bash piped_output_test.sh BINDIR
source "$(dirname "$0")/lib.sh" || exit 1

bindir=${1:?usage: piped_output_test.sh BINDIR}
workdir="$E2E_TMP/work"
mkdir "$workdir"

e2e_start_shell "$workdir"
for program in veltarok k_sunduk; do
  [ -x "$bindir/$program" ] || e2e_fail "no program $bindir/$program"
  e2e_tmux send-keys -t "$E2E_TARGET" "clear" Enter
  e2e_write_wrapper
  e2e_type "sh $E2E_TMP/run.sh $(printf '%q' "$bindir/$program") | cat"
  e2e_keys Enter
  status=$(e2e_wait_exit)
  [ "$status" = 1 ] || e2e_fail "$program | cat ended with status $status, not 1"
  e2e_wait_for "$program:"
  e2e_screen | grep -q -x "$program: работает только в терминале, а стандартный ввод или вывод не терминал" ||
    e2e_fail "$program printed no terminal message"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "$program left the alternate screen on"
done
e2e_check_shell_sane
echo "piped output test passed"

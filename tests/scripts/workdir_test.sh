# The working folder of scripts/run.sh gets the example as DEFAULT.DAT only
# where it has no DEFAULT.DAT in any letter case; an existing one, even in
# a folder of 2,001 entries, is never touched. K_Sunduk starts in the
# project folder named first, else in the current one.
# Usage: bash workdir_test.sh SOURCE_DIR
set -u
repo=$(cd "${1:?usage: workdir_test.sh SOURCE_DIR}" && pwd) || exit 1
. "$repo/scripts/workdir.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/workdir.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
example="$repo/examples/DEFAULT.DAT"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# name of the existing data file ("" for none), entries beside it
for case in DEFAULT.DAT:2000 default.dat:2000 Default.Dat:0 :2000 :0; do
  name=${case%%:*} others=${case#*:}
  work="$tmp/work-${name:-none}-$others"
  mkdir -p "$work"
  for ((i = 0; i < others; i++)); do : >"$work/file$i.txt"; done
  [ -n "$name" ] && printf 'user data\r\n' >"$work/$name"
  prepare_workdir "$work" "$example" || fail "$case: prepare_workdir failed"
  if [ -n "$name" ]; then
    [ "$(cat "$work/$name")" = $'user data\r' ] || fail "$case: the user's $name was changed"
    [ "$(ls "$work" | grep -ic '^default\.dat$')" = 1 ] || fail "$case: a second DEFAULT.DAT appeared"
  else
    cmp -s "$example" "$work/DEFAULT.DAT" || fail "$case: the example was not copied"
  fi
done

# A DEFAULT.DAT that is a link, even a dangling one, stays as it is.
work="$tmp/link"
mkdir -p "$work"
ln -s "$tmp/nowhere" "$work/DEFAULT.DAT"
prepare_workdir "$work" "$example"
[ -L "$work/DEFAULT.DAT" ] && [ ! -e "$tmp/nowhere" ] || fail "a dangling DEFAULT.DAT link was followed or replaced"

# K_Sunduk's project: arguments | the folder | what the program gets.
mkdir -p "$tmp/here" "$tmp/mine" "$tmp/here/sub"
cd "$tmp/here" || exit 1
while IFS='|' read -r arguments folder given; do
  # shellcheck disable=SC2086
  choose_project $arguments || { fail "'$arguments': no project chosen"; continue; }
  [ "$project_dir" = "$folder" ] || fail "'$arguments': starts in $project_dir, not $folder"
  [ "${project_args[*]}" = "$given" ] || fail "'$arguments': the program gets '${project_args[*]}', not '$given'"
done <<CASES
|$tmp/here|
--list|$tmp/here|--list
$tmp/mine|$tmp/mine|
$tmp/mine --restore 24_12_26.KSD --yes|$tmp/mine|--restore 24_12_26.KSD --yes
sub --list|sub|--list
CASES
choose_project "$tmp/missing" 2>"$tmp/err" && fail "a missing project folder was chosen"
grep -qF "$tmp/missing" "$tmp/err" || fail "a missing project folder is not named: $(cat "$tmp/err")"

[ "$failures" = 0 ] || exit 1
echo "workdir test passed"

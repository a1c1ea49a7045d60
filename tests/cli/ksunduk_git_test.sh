# A real project survives K_Sunduk: a git working tree with its .git
# (loose and packed objects, read-only as git makes them, hard links of a
# local clone) is copied with the mask ".", damaged (objects and a folder
# deleted, files changed), and restored; git then finds its repository
# whole and the tree unchanged. Restored over itself unchanged, it ends
# with status 0.
# Usage: bash ksunduk_git_test.sh BINDIR
set -u
bindir=$(cd "${1:?usage: ksunduk_git_test.sh BINDIR}" && pwd) || exit 1
command -v git >/dev/null || { echo "FAIL: git is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ksunduk_git.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
export LANG=C.UTF-8 LC_ALL= GIT_CONFIG_NOSYSTEM=1 HOME="$tmp"
source "$(dirname "$0")/ksunduk_lib.sh" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
git config --global user.name "Test" && git config --global user.email "test@example.org" &&
  git config --global init.defaultBranch main || exit 1

# A repository with history, packed and loose objects; the project is a
# local clone of it (its objects hard-linked to the origin's), with a
# commit of its own.
origin="$tmp/origin"
project="$tmp/project"
mkdir -p "$origin/src/deep" && cd "$origin" || exit 1
git init -q .
for i in 1 2 3; do
  printf 'unit u%s; { round %s }\n' "$i" "$i" >"src/u$i.pas"
  printf 'deep %s\n' "$i" >"src/deep/d$i.txt"
  printf 'readme %s\n' "$i" >README
  git add -A && git commit -q -m "round $i"
done
git gc -q
git clone -q "$origin" "$project" && cd "$project" || exit 1
printf 'local\n' >local.txt && git add local.txt && git commit -q -m "local"
printf 'ksd_info\n*.KSD\n' >>.git/info/exclude
description 05_01_02 "git" "." >ksd_info
today=$(date +%d_%m_%y)

ksunduk --create
[ "$status" = 0 ] || fail "--create ended with $status: $(cat "$tmp/err")"
git fsck --full --no-progress 2>&1 | grep . && fail "git fsck found faults before the damage"
tree=$(snapshot "$project" | grep -v ksd_info)

# The damage: loose objects and a pack's index deleted, a folder deleted,
# files changed, the index changed.
find .git/objects -type f -path '*/objects/??/*' | head -n 5 | xargs rm -f
rm -f .git/objects/pack/*.idx
rm -rf src/deep
printf 'broken\n' >README
printf 'broken\n' >>src/u1.pas
touch .git/index
git fsck --full --no-progress >/dev/null 2>&1 && fail "the damage went unseen by git"

ksunduk --restore "$today.KSD" --yes
[ "$status" = 0 ] || fail "--restore ended with $status: $(cat "$tmp/out" "$tmp/err")"
[ "$(snapshot "$project" | grep -v ksd_info)" = "$tree" ] || fail "the tree differs from the copy's"
out=$(git fsck --full 2>&1) || fail "git fsck after the restore: $out"
[ -z "$(git status --porcelain)" ] || fail "git status after the restore: $(git status --porcelain)"

# Over itself, unchanged: read-only objects and all, nothing fails.
ksunduk --restore "$today.KSD" --yes
[ "$status" = 0 ] || fail "--restore over the unchanged tree ended with $status: $(cat "$tmp/out")"
git fsck --full --no-progress >/dev/null 2>&1 || fail "git fsck after the second restore"

[ "$failures" = 0 ] || exit 1
echo "ksunduk git test passed"

# K_Sunduk on a file system that has no hard links (FAT through the
# kernel, else exFAT through FUSE, on a loop device): a copy after an
# earlier one copies every file, the log says once that none could be
# linked, and the copies check and restore as any. Needs root, a loop
# device and one of the two drivers; skipped (77) without them.
# Usage: bash ksunduk_fat_test.sh BINDIR
set -u
bindir=$(cd "${1:?usage: ksunduk_fat_test.sh BINDIR}" && pwd) || exit 1
skip() { echo "SKIP: $*" >&2; exit 77; }
[ "$(id -u)" = 0 ] || skip "mounting an image needs root"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/ksunduk_fat.XXXXXX") || exit 1
mnt="$tmp/mnt"
loop=""
cleanup() {
  mountpoint -q "$mnt" && umount "$mnt"
  [ -n "$loop" ] && losetup -d "$loop"
  rm -rf "$tmp"
}
trap cleanup EXIT
export LANG=C.UTF-8 LC_ALL=
source "$(dirname "$0")/ksunduk_lib.sh" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir "$mnt" && truncate -s 64M "$tmp/disk.img" || exit 1
if command -v mkfs.vfat >/dev/null && mkfs.vfat "$tmp/disk.img" >/dev/null 2>&1 &&
  mount -t vfat -o loop "$tmp/disk.img" "$mnt" 2>/dev/null; then
  kind=vfat
elif command -v mkfs.exfat >/dev/null && command -v mount.exfat-fuse >/dev/null &&
  mkfs.exfat "$tmp/disk.img" >/dev/null 2>&1 && loop=$(losetup -f --show "$tmp/disk.img" 2>/dev/null) &&
  mount.exfat-fuse "$loop" "$mnt" >/dev/null 2>&1; then
  kind=exfat
else
  skip "neither a FAT file system nor exFAT through FUSE can be mounted here"
fi
echo "on $kind"

today=$(date +%d_%m_%y)
project="$mnt/project"
mkdir -p "$project/src" && cd "$project" || exit 1
description 05_01_02 "fat" >ksd_info
printf 'main\n' >main.c
for i in 1 2 3; do printf 'unit %s\n' "$i" >"src/u$i.pas"; done

ksunduk --create
[ "$status" = 0 ] || fail "the first copy ended with $status: $(cat "$tmp/err")"
mv "$today.KSD" 01_01_26.KSD && sed -i -e '15s/.*/01_01_26\r/' -e '21s/.*/01_01_26.KSD\r/' 01_01_26.KSD/ksd_info
ksunduk --create
[ "$status" = 0 ] || fail "the second copy ended with $status: $(cat "$tmp/err")"
[ "$(grep -c "^Связать файлы с копией 01_01_26.KSD нельзя" "$tmp/out")" = 1 ] ||
  fail "the log does not say once that no file could be linked: $(cat "$tmp/out")"
grep -qx "Скопировано файлов: 4, общих с копией 01_01_26.KSD: 0" "$tmp/out" ||
  fail "the count line says: $(tail -n 1 "$tmp/out")"
[ -z "$(find . -type f -links +1)" ] || fail "files with more than one name: $(find . -type f -links +1)"
ksunduk --verify
[ "$status" = 0 ] || fail "--verify ended with $status: $(cat "$tmp/out")"
printf 'damaged\n' >main.c
rm src/u2.pas
ksunduk --restore "$today.KSD" --yes
[ "$status" = 0 ] || fail "the restore ended with $status: $(cat "$tmp/err")"
[ "$(cat main.c)" = main ] && [ "$(cat src/u2.pas)" = "unit 2" ] || fail "the restore did not put the files back"
cd "$tmp" || exit 1

[ "$failures" = 0 ] || exit 1
echo "ksunduk fat test passed"

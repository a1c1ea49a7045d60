#!/usr/bin/env bash
# Builds the Debian package the way a Debian build does (dpkg-buildflags'
# flags, build type None, prefix /usr), runs that build's tests, makes the
# .deb with cpack and checks it: unpacked, both programs answer --version
# from another folder (VELTAROK with the package's version) and find their
# data folder, the manual pages read with man -l, and lintian reports no
# error. An install with an absolute data folder is checked as well.
# Usage: scripts/package.sh [BUILD_DIR]   (default build/package)
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$repo/scripts/deps.sh"
ensure_tools build tests
offer_tools dpkg-dev lintian || exit 1
dir=${1:-$repo/build/package}
jobs=$(nproc 2>/dev/null || echo 2)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
rm -f "$dir"/*.deb
(cd "$dir" && cpack -G DEB)
deb=$(ls "$dir"/*.deb)

# The package as it installs, unpacked into a folder of its own.
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
for program in veltarok k_sunduk; do
  (cd / && "$root/usr/bin/$program" --version) | grep -q . || fail "$program --version printed nothing"
  page="$root/usr/share/man/man1/$program.1.gz"
  [ -f "$page" ] || fail "no manual page $page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man reports for $program.1: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" | grep -q "КОДЫ ЗАВЕРШЕНИЯ" || fail "$program.1 does not read"
done
# The package's version is VELTAROK's, both from the one in the build.
version=$(dpkg-deb -f "$deb" Version)
[ "$(cd / && "$root/usr/bin/veltarok" --version)" = "VELTAROK $version" ] ||
  fail "veltarok --version does not name the package's version $version"
(cd / && "$root/usr/bin/veltarok" --help) | grep -qF "$root/usr/share/veltarok" ||
  fail "the unpacked veltarok does not find its data folder"
[ -f "$root/usr/share/veltarok/veltarok.txt" ] && [ -f "$root/usr/share/veltarok/examples/DEFAULT.DAT" ] ||
  fail "the package lacks the help text or the example"
lintian --fail-on error "$deb" || fail "lintian reports errors for $deb"

# An absolute data folder apart from the prefix.
cmake -S "$repo" -B "$dir-absolute" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX="$tmp/prefix" \
  -DCMAKE_INSTALL_DATADIR="$tmp/data"
cmake --build "$dir-absolute" -j "$jobs"
cmake --install "$dir-absolute" >/dev/null
(cd / && "$tmp/prefix/bin/veltarok" --help) | grep -qF "$tmp/data/veltarok" ||
  fail "with an absolute data folder veltarok does not find it"
echo "package $(basename "$deb"): built with Debian's flags, tests passed, lintian without errors, install checked"

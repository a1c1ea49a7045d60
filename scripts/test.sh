#!/usr/bin/env bash
# Checks the code's format, then builds everything and runs every test, in
# each of the builds users make:
#   format    every source as .clang-format lays it out (clang-format 14)
#   normal    g++, RelWithDebInfo
#   sanitize  g++ under AddressSanitizer, LeakSanitizer and
#             UndefinedBehaviorSanitizer
#   release   g++, Release (the README's install build)
#   clang     clang++, Debug
#   package   Debian's build flags, build type None, then the .deb and
#             its checks (scripts/package.sh)
# Warnings are errors in all of them. Where clang++ or the Debian package
# tools cannot be had, their run is skipped and says what is missing;
# without Chromium, the test of the report's web page is skipped, and
# without the print spooler's tools the print tests. The output ends
# with one line per run; the lines of a failure start with "FAILED".
# Usage: scripts/test.sh [RUN...]   (default: every run)
set -uo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$repo/scripts/deps.sh"
ensure_tools build tests
# Without a browser only the test of the report's web page is skipped.
offer_tools chromium || echo "The web page test will be skipped in every run." >&2
# Without the spooler's text filter, lp or its scheduler, the print tests.
offer_tools textfilter pdftools lp cupsd || echo "The print tests will be skipped in every run." >&2
# Not for the tests: the terminal benchmark measures the viewer against it.
offer_tools less || echo "bench/terminal_bench.py will lack its comparison with less." >&2
# Not for the tests either: the copy benchmark measures K_Sunduk against it.
offer_tools rsync || echo "bench_ksunduk_copy will lack its comparison with rsync." >&2
# Without them the test of copies on a file system without hard links is skipped.
offer_tools fat || echo "The test of copies on a FAT file system will be skipped." >&2

jobs=$(nproc 2>/dev/null || echo 2)
runs=("$@")
[ ${#runs[@]} -eq 0 ] && runs=(format normal sanitize release clang package)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
summary=()
status=0

# run_build NAME CMAKE-ARGS...: configure, build and test build/NAME.
run_build() {
  local name=$1
  shift
  local dir="$repo/build/$name" log="$repo/build/$name.log"
  mkdir -p "$repo/build"
  echo "== $name: building"
  if ! cmake -S "$repo" -B "$dir" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >"$log" 2>&1 ||
    ! cmake --build "$dir" -j "$jobs" >>"$log" 2>&1; then
    grep -E 'error|warning' "$log" | head -n 40 | sed "s/^/FAILED $name: /"
    summary+=("FAILED $name: the build failed (build/$name.log)")
    return 1
  fi
  echo "== $name: testing"
  if ctest --test-dir "$dir" --output-on-failure -j "$jobs" >>"$log" 2>&1; then
    summary+=("ok     $name: $(grep -E 'tests passed' "$log" | tail -n 1)")
    return 0
  fi
  # Where each failure was found, the failed tests by name; their whole
  # output is in the log.
  grep -E ': Failure$|^FAIL: |runtime error:|ERROR: (Address|Leak)Sanitizer' "$log" | head -n 40 | sed "s/^/FAILED $name: /"
  sed -n '/^The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' | sed "s/^\s*/FAILED $name: /"
  summary+=("FAILED $name: $(grep -E 'tests passed' "$log" | tail -n 1) (build/$name.log)")
  return 1
}

for run in "${runs[@]}"; do
  start=$SECONDS
  case $run in
    format)
      # Version 14 only: others lay the same code out differently.
      if offer_tools clang-format; then
        unformatted=$(cd "$repo" && { git ls-files '*.cpp' '*.h' 2>/dev/null ||
          find platform ui veltarok ksunduk tests bench -name '*.cpp' -o -name '*.h'; } |
          xargs "$(deps_clang_format)" --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':')
        if [ -z "$unformatted" ]; then
          summary+=("ok     format: every source as .clang-format lays it out")
        else
          printf 'FAILED format: %s differs from .clang-format\n' $unformatted
          summary+=("FAILED format: $(echo "$unformatted" | wc -l) files differ from .clang-format (clang-format-14 -i FILE)")
          false
        fi
      else
        summary+=("skip   format: clang-format 14 is missing")
      fi ;;
    normal) run_build normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTAROK_SANITIZE=OFF ;;
    sanitize) run_build sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTAROK_SANITIZE=ON ;;
    release) run_build release -DCMAKE_BUILD_TYPE=Release ;;
    clang)
      if offer_tools clang; then
        run_build clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++
      else
        summary+=("skip   clang: clang++ is missing")
      fi ;;
    package)
      if ! command -v dpkg >/dev/null || ! offer_tools dpkg-dev lintian; then
        summary+=("skip   package: not a Debian system, or dpkg-dev and lintian are missing")
        continue
      fi
      echo "== package: building and checking the .deb"
      if "$repo/scripts/package.sh" "$repo/build/package" >"$repo/build/package.log" 2>&1; then
        summary+=("ok     package: $(tail -n 1 "$repo/build/package.log")")
      else
        tail -n 30 "$repo/build/package.log" | sed "s/^/FAILED package: /"
        summary+=("FAILED package: see build/package.log")
        false
      fi ;;
    *) echo "unknown run: $run" >&2; false ;;
  esac || status=1
  summary[-1]+=" [$((SECONDS - start)) s]"
done

echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status

#!/usr/bin/env bash
# Builds everything and runs every test twice: in a normal build and under
# AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$repo/scripts/deps.sh"
ensure_packages

jobs=$(nproc 2>/dev/null || echo 2)
status=0
for kind in normal sanitize; do
  dir="$repo/build/$kind"
  flag=OFF
  [ "$kind" = sanitize ] && flag=ON
  echo "== $kind build"
  cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVELTAROK_SANITIZE=$flag >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $kind tests"
  if ! ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$dir" --output-on-failure -j "$jobs"; then
    status=1
  fi
done
exit $status

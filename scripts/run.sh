#!/usr/bin/env bash
# Builds the programs and starts VELTAROK (or, with the argument k_sunduk,
# K_Sunduk) in the working folder, which gets the example plant as
# DEFAULT.DAT when it has none yet.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$repo/scripts/deps.sh"
. "$repo/scripts/workdir.sh"
ensure_tools build

program=veltarok
[ "${1:-}" = k_sunduk ] && { program=k_sunduk; shift; }
dir="$repo/build/run"
cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target "$program" >/dev/null

work="${VELTAROK_WORKDIR:-$repo/work}"
[ "$program" = veltarok ] && prepare_workdir "$work" "$repo/examples/DEFAULT.DAT"
mkdir -p "$work"
cd "$work"
exec "$dir/bin/$program" "$@"

#!/usr/bin/env bash
# Builds the programs and starts VELTAROK in the working folder, which
# gets the example plant as DEFAULT.DAT when it has none yet; with the
# argument k_sunduk, K_Sunduk in a project folder:
#   scripts/run.sh [ARGS...]                   VELTAROK in work/
#   scripts/run.sh k_sunduk [FOLDER] [ARGS...]  K_Sunduk in FOLDER, else here
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$repo/scripts/deps.sh"
. "$repo/scripts/workdir.sh"
ensure_tools build

program=veltarok
if [ "${1:-}" = k_sunduk ]; then
  program=k_sunduk
  shift
  choose_project "$@"
fi
dir="$repo/build/run"
cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target "$program" >/dev/null

if [ "$program" = k_sunduk ]; then
  cd "$project_dir"
  exec "$dir/bin/$program" "${project_args[@]}"
fi
work="${VELTAROK_WORKDIR:-$repo/work}"
prepare_workdir "$work" "$repo/examples/DEFAULT.DAT"
cd "$work"
exec "$dir/bin/$program" "$@"

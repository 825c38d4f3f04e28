#!/usr/bin/env bash
# The start-up benchmark: conduit-host over folders of N generated plug-ins, the cold start, the
# warm start and the floor side by side, as a Markdown table (docs/performance.md).
#   bench/startup.sh [--sizes=10,100,1000] [--runs=5] [--hangs=10] [--hang-limit=2]
#                    [--probe-jobs=N] [--work=DIR]
#   BUILD=DIR   the build folder (default build/linux, a RelWithDebInfo build)
# On two cores, as CI may have them: taskset -c 0,1 bench/startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${BUILD:-build/linux}/bin/conduit_startup_bench
if [ ! -x "$binary" ]; then
  echo "$binary is missing: cmake --preset linux && cmake --build --preset linux" >&2
  exit 2
fi
exec "$binary" "$@"

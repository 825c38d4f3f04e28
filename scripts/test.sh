#!/usr/bin/env bash
# Builds and runs every test suite: Linux, Linux under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build under wine; then every fuzz harness for a
# short run and its regression inputs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows fuzz

for preset in linux sanitize windows; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

echo "== fuzz"
scripts/fuzz.sh --check 25

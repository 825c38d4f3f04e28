#!/usr/bin/env bash
# Builds and runs every test suite: Linux, Linux under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build under wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows

for preset in linux sanitize windows; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

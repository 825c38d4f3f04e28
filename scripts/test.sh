#!/usr/bin/env bash
# Builds and runs every test suite: Linux, Linux under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows build under wine; with CONDUIT_MSVC_STL (a folder
# that holds the Microsoft C++ library's stl/inc) the build under the Microsoft ABI too, under
# wine (cmake/msvc/README.md); then every fuzz harness for a short run and its regression inputs.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=(linux sanitize windows)
kinds=(windows fuzz)
if [ -n "${CONDUIT_MSVC_STL:-}" ]; then
  # The preset hands it to CMake, which reads it from any folder: absolute.
  CONDUIT_MSVC_STL=$(cd "$CONDUIT_MSVC_STL" && pwd -P)
  export CONDUIT_MSVC_STL
  presets+=(msvc-wine)
  kinds+=(msvc)
fi
scripts/install-deps.sh "${kinds[@]}"

for preset in "${presets[@]}"; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
if [ -z "${CONDUIT_MSVC_STL:-}" ]; then
  echo "== msvc-wine: skipped, CONDUIT_MSVC_STL is not set (a folder that holds the Microsoft C++ library's stl/inc)"
fi

echo "== fuzz"
scripts/fuzz.sh --check 25

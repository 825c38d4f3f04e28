#!/usr/bin/env bash
# Builds the module and the host application on Linux and runs the application; arguments go to
# the application.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh linux >&2
{
  cmake --preset linux
  cmake --build --preset linux --target conduit-host
} >&2
exec build/linux/bin/conduit-host "$@"

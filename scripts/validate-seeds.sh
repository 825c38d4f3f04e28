#!/usr/bin/env bash
# By hand, not in CI: the validator's runs that must find nothing (the samples, the sound test
# plug-ins, the stranger and the scaffold's provider and supplier) over more seeds than CI's
# three, at strictness 10. `scripts/validate-seeds.sh [seeds] [preset]`: ten seeds and the linux
# preset by default; the preset must be built.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-10}"
preset="${2:-linux}"
CONDUIT_VALIDATE_SEEDS="$seeds" ctest --preset "$preset" -R '^(validate_tests|sdk_out_of_tree|sdk_scaffold)$'

#!/usr/bin/env bash
# Checks that every harness catches the faults planted in fuzz/planted/ within CI's budget. Each
# patch is applied in turn to a copy of the committed tree and the harness that its name begins
# with runs as CI runs it (scripts/fuzz.sh --check), from its seeds alone: no regression input
# and no corpus of an earlier run. The patch must make it fail.
#   fuzz-planted.sh [seconds]   the budget of each run (default 25, as in CI)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
git archive HEAD | tar -x -C "$copy"
rm -rf "$copy"/fuzz/*/regressions

missed=0
for patch in fuzz/planted/*.patch; do
  name=$(basename "$patch" .patch)
  harness=${name%%-*}
  if ! git -C "$copy" apply --check "$PWD/$patch" 2>/dev/null; then
    echo "$name: does not apply to this tree any more; write it anew"
    missed=1
    continue
  fi
  git -C "$copy" apply "$PWD/$patch"
  rm -rf "$copy/build/fuzz/runs" "$copy/build/fuzz/findings"
  start=$SECONDS
  FUZZ_HARNESSES=$harness "$copy/scripts/fuzz.sh" --check "$seconds" \
    >"$copy/run.log" 2>&1 || true
  if compgen -G "$copy/build/fuzz/findings/$harness/*" >/dev/null; then
    echo "$name: caught by the $harness harness after $((SECONDS - start))s (build included):"
    grep -m1 -A1 -E '^==== divergence|ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehavior|libFuzzer)' \
      "$copy/build/fuzz/runs/$harness/fuzz.log" | sed 's/^/    /'
  else
    echo "$name: MISSED by the $harness harness in ${seconds}s"
    tail -5 "$copy/run.log" | sed 's/^/    /'
    missed=1
  fi
  git -C "$copy" apply -R "$PWD/$patch"
done
exit $missed

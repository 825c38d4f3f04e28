#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the fuzz preset) and runs them; docs/fuzzing.md tells more.
#   fuzz.sh [seconds]          every harness for `seconds` (default 600), all at once, each in
#                              fork mode, going on after a finding; the reproducers are kept in
#                              build/fuzz/findings/<harness>/
#   fuzz.sh --check [seconds]  what CI runs: every regression input, then every harness for
#                              `seconds` (default 25), two at a time, stopping at the first finding
# FUZZ_JOBS sets the processes of each harness in fork mode (default 2); FUZZ_HARNESSES picks
# harnesses ("strings broker"). Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
if [ "${1:-}" = --check ]; then
  check=true
  shift
fi
seconds=${1:-$($check && echo 25 || echo 600)}
harnesses=(${FUZZ_HARNESSES:-strings attributes registry broker samples metadata})

scripts/install-deps.sh fuzz >&2
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-4}"

bin=build/fuzz/bin
runs=build/fuzz/runs
findings=build/fuzz/findings

# The samples also start from the documents of the attribute list's corpus and from the shipped
# corpus of real file shapes, each named by its file: the harness reads the first line as the
# source's name.
prepare_seeds() {
  local harness=$1 seeds=$runs/$1/seeds
  rm -rf "$seeds"
  mkdir -p "$seeds"
  [ -d "fuzz/$harness/corpus" ] && cp fuzz/"$harness"/corpus/* "$seeds"/
  if [ "$harness" = samples ]; then
    for document in tests/attributes/corpus/* tests/corpus/*; do
      [ "$(basename "$document")" = expected.json ] && continue
      { basename "$document"; cat "$document"; } >"$seeds/corpus-$(basename "$document")"
    done
  fi
}

# Reproducers of fixed faults run as plain inputs: each must pass.
run_regressions() {
  local harness failed=0
  for harness in "${harnesses[@]}"; do
    compgen -G "fuzz/$harness/regressions/*" >/dev/null || continue
    if ! "$bin/${harness}_fuzzer" fuzz/"$harness"/regressions/* >"$runs/$harness/regressions.log" 2>&1; then
      echo "== $harness: a regression input fails again, see $runs/$harness/regressions.log"
      failed=1
    fi
  done
  return $failed
}

run_harness() {
  local harness=$1 options=()
  local corpus=$runs/$harness/corpus out=$findings/$harness
  mkdir -p "$corpus" "$out"
  for dict in fuzz/"$harness"/*.dict; do [ -e "$dict" ] && options+=("-dict=$dict"); done
  if $check; then
    options+=(-max_total_time="$seconds")
  else
    options+=(-max_total_time="$seconds" -fork="${FUZZ_JOBS:-2}" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  # New inputs go to the first folder, which persists between runs; the seeds stay as they are.
  "$bin/${harness}_fuzzer" "${options[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/" "$corpus" "$runs/$harness/seeds" >"$runs/$harness/fuzz.log" 2>&1
}

for harness in "${harnesses[@]}"; do
  prepare_seeds "$harness"
  rm -rf "${findings:?}/$harness"
done

status=0
run_regressions || status=1

parallel=$($check && echo 2 || echo ${#harnesses[@]})
pids=()
for harness in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "== $harness: ${seconds}s"
  run_harness "$harness" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

for harness in "${harnesses[@]}"; do
  if compgen -G "$findings/$harness/*" >/dev/null; then
    echo "== $harness found:"
    ls "$findings/$harness" | sed 's/^/  /'
    echo "   log: $runs/$harness/fuzz.log"
    status=1
  fi
done
[ $status -eq 0 ] && echo "== no finding"
exit $status

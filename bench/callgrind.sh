#!/usr/bin/env bash
# Runs the side-by-side benchmark under callgrind and prints, for every group, the instructions
# and host allocations per call of each side and the module's ratio to the best of the others
# (its floor, its peers, or std::map), as a Markdown table.
#   bench/callgrind.sh [GROUPS]   GROUPS: an extended regular expression over the group names
#   CALLS=N                      calls per side, rounded up to whole cycles (default 1024)
#   BUILD=DIR                    the build folder (default build/linux, a RelWithDebInfo build)
set -euo pipefail
cd "$(dirname "$0")/.."

binary=${BUILD:-build/linux}/bin/conduit_side_by_side
calls=${CALLS:-1024}
if ! command -v valgrind >/dev/null; then
  echo "valgrind is missing: scripts/install-deps.sh bench" >&2
  exit 2
fi
if [ ! -x "$binary" ]; then
  echo "$binary is missing: cmake --preset linux && cmake --build --preset linux" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/dump" \
    "$binary" --callgrind="$calls" ${1:+--groups="$1"} >"$work/sides" 2>"$work/log"; then
  cat "$work/log" >&2
  exit 1
fi
grep -h -e '^desc: Trigger: Client Request: ' -e '^summary: ' "$work"/dump.* >"$work/counts"

awk -F'\t' '
  # The counted instructions of every side, from the dumps: a trigger line, then its summary.
  FILENAME == ARGV[1] {
    if (sub(/^desc: Trigger: Client Request: /, "")) name = $0
    else if (sub(/^summary: /, "")) instructions[name] = $0
    next
  }
  # The sides in the order they ran: name, calls, host allocations per call.
  {
    name = $1
    group = name; sub(/\/[^\/]*$/, "", group)
    side = substr(name, length(group) + 2)
    if (!(group in seen)) { seen[group] = 1; order[++groups] = group }
    count[group]++
    sides[group, count[group]] = side
    perCall[group, side] = instructions[name] / $2
    allocations[group, side] = $3
  }
  function cell(group, side) {
    return sprintf("%s %.0f (%.2f)", side, perCall[group, side], allocations[group, side])
  }
  END {
    print "| group | module: instructions (host allocations) per call | others | ratio |"
    print "|---|---|---|---|"
    for (g = 1; g <= groups; ++g) {
      group = order[g]
      best = ""; others = ""
      for (s = 1; s <= count[group]; ++s) {
        side = sides[group, s]
        if (side ~ /^module/) continue
        others = others (others == "" ? "" : "; ") cell(group, side)
        if (best == "" || perCall[group, side] < perCall[group, best]) best = side
      }
      for (s = 1; s <= count[group]; ++s) {
        side = sides[group, s]
        if (side !~ /^module/) continue
        ratio = best == "" ? "" : sprintf("%.2fx %s", perCall[group, side] / perCall[group, best], best)
        printf "| %s | %s | %s | %s |\n", group, cell(group, side), others, ratio
      }
    }
  }
' "$work/counts" "$work/sides"

#!/usr/bin/env bash
# Counts the instructions of one full-load frame tick under callgrind: the set-up runs
# uncounted, then N ticks are counted with collection switched on inside FrameTick, and the
# floor's work after each (bench/full_load.h) apart.
# The count repeats from run to run on a busy machine, where times do not.
# Usage: scripts/callgrind_tick.sh [ticks=5] [mask 0/1=1] [flicker 0/1=0] [build dir=build]
set -euo pipefail
cd "$(dirname "$0")/.."
ticks="${1:-5}"
mask="${2:-1}"
flicker="${3:-0}"
build="${4:-build}"

source scripts/packages.sh
install_missing valgrind
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target tick_count -j2 >/dev/null

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='zb::FrameTick*' \
  --toggle-collect='zb::bench::FullLoad::floorWork*' \
  "$build/bin/tick_count" "$ticks" "$mask" "$flicker" >/dev/null 2>&1
both="$(awk '/^summary:/ {print $2}' "$out")"
floor="$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null |
  awk '/FullLoad::floorWork/ {gsub(",", "", $1); print $1; exit}')"
total=$((both - floor))
echo "full-load tick (mask $mask, flicker $flicker): $((total / ticks)) instructions per tick ($total over $ticks ticks)"
echo "floor (the field cleared, every sprite's pixels copied once): $((floor / ticks)) per tick, tick / floor $(awk -v t="$total" -v f="$floor" 'BEGIN { printf "%.2f", t / f }')"
if [ "${CALLGRIND_TOP:-0}" != 0 ]; then
  callgrind_annotate "$out" 2>/dev/null | sed -n '/^Ir/,$p' | head -n "$((CALLGRIND_TOP + 3))"
fi

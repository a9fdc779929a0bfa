#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a given time.
# Usage: scripts/fuzz.sh [target|all] [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-all}"
seconds="${2:-60}"

source scripts/packages.sh
install_missing clang libclang-rt-14-dev cmake make

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIMBROOL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)"

targets=()
if [ "$target" = all ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
else
  targets=("${target%_fuzz}_fuzz")
fi
# New inputs go to the build folder's corpus; the committed seeds stay as they are. A finding
# is written to build-fuzz/findings and fails the script.
failed=0
mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  name="${t%_fuzz}"
  work="build-fuzz/corpus-$name"
  mkdir -p "$work"
  echo "== $t for ${seconds}s"
  status=0
  dict=()
  [ -f "fuzz/$name.dict" ] && dict=(-dict="fuzz/$name.dict")
  "build-fuzz/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="build-fuzz/findings/$name-" "$work" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' "build-fuzz/$name.log" || true
  if [ "$status" -ne 0 ]; then
    echo "$t found a fault (exit $status): see build-fuzz/$name.log and build-fuzz/findings"
    failed=1
  fi
done
exit "$failed"

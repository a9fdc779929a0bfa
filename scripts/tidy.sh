#!/usr/bin/env bash
# clang-tidy over the engine's sources with the checks of .clang-tidy; fails on any finding.
# Usage: scripts/tidy.sh [build folder with compile_commands.json]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing clang-tidy
build="${1:-build}"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  '/(core|platform|content|present|play|shell)/[^/]*\.cpp$' '/shell/(playtest|editor)/[^/]*\.cpp$'

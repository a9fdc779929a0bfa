#!/usr/bin/env bash
# Installs the Debian packages that are missing, then builds (Release, in parallel).
# Usage: scripts/setup.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont
  libarchive-dev libarchive-tools nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool evilwm x11-utils imagemagick fonts-dejavu-core python3
  clang-format
)
source scripts/packages.sh
install_missing "${packages[@]}"

build="${1:-build}"
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"

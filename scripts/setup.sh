#!/usr/bin/env bash
# Installs the Debian packages that are missing, then builds (Release, in parallel).
# Usage: scripts/setup.sh [build-folder] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev
  libsdl2-dev libsdl2-mixer-dev timgm6mb-soundfont
  libarchive-dev libarchive-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool evilwm x11-utils imagemagick fonts-dejavu-core python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

build="${1:-build}"
shift || true
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"

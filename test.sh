#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test. Widget tests run offscreen; the
# tests that need a real X display get their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build
cd build
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j"$(nproc)"

#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test. Widget tests run offscreen; the
# tests that need a real X display get their own Xvfb.
# "./test.sh sanitize" does the same in a separate AddressSanitizer + UBSan build.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = sanitize ]; then
  build=build-sanitize
  scripts/setup.sh "$build" -DZIMBROOL_SANITIZE=ON -DZIMBROOL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
else
  build=build
  # CI sets ZIMBROOL_STRICT=ON: a warning in the engine, the windows or the tests fails the build.
  scripts/setup.sh "$build" -DZIMBROOL_STRICT="${ZIMBROOL_STRICT:-OFF}"
fi
cd "$build"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j"$(nproc)"

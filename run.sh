#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game on the bundled MODs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build
exec build/bin/zimbrool

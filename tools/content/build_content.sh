#!/bin/sh
# Regenerates the bundled MODs (pictures, data files, manual, music) and checks them.
set -e
here=$(dirname "$0")
python3 "$here/build.py" "$@"
python3 "$here/desktop_icons.py"
python3 "$here/check_content.py" "$@"

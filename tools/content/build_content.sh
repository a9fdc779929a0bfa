#!/bin/sh
# Regenerates the bundled MODs (pictures, data files, manual, music) and checks them: the data
# files with the engine's own readers (`zimbrool --check`, built beforehand; ZIMBROOL names
# another binary), our own promises about the art and music with check_content.py.
# usage: build_content.sh [mods folder]
set -e
here=$(dirname "$0")
mods=${1:-$here/../../mods}
zimbrool=${ZIMBROOL:-$here/../../build/bin/zimbrool}
python3 "$here/build.py" "$mods"
python3 "$here/desktop_icons.py"
for folder in "$mods"/*/; do
  "$zimbrool" --check "$folder"
done
python3 "$here/check_content.py" "$mods"

#!/usr/bin/env bash
# The content tools' output as committed: regenerates the bundled MODs and the desktop icons
# into a temporary folder and fails on any generated file that differs from the committed one.
# Files the tools do not make (first_run.htm) are left to their authors.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 tools/content/build.py "$out/mods" >/dev/null
python3 tools/content/desktop_icons.py "$out/icons" >/dev/null
stale=0
compare() { # generated-folder committed-folder
  while IFS= read -r -d '' f; do
    rel="${f#"$1"/}"
    if ! cmp -s "$f" "$2/$rel"; then
      echo "stale generated file: $2/$rel (run tools/content/build_content.sh and commit)"
      stale=1
    fi
  done < <(find "$1" -type f -print0)
}
compare "$out/mods" mods
compare "$out/icons" desktop/icons
exit "$stale"

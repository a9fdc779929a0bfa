#!/usr/bin/env bash
# Eight programs install a MOD each at once while a ninth makes a new MOD, twenty times over:
# every MOD is listed in the index and has its folder, every time.
# Usage: installs_at_once_e2e.sh ZIMBROOL TINY
set -euo pipefail
zimbrool=$1 tiny=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config" QT_QPA_PLATFORM=offscreen
mods=(M0 M1 M2 M3 M4 M5 M6 M7)
for mod in "${mods[@]}"; do
  cp -r "$tiny" "$tmp/$mod"
  XDG_DATA_HOME="$tmp/author" "$zimbrool" --pack "$tmp/$mod" -o "$tmp/$mod.zip" >/dev/null
done
for round in $(seq 20); do
  export XDG_DATA_HOME="$tmp/data$round"
  pids=()
  for mod in "${mods[@]}"; do
    "$zimbrool" --install "$tmp/$mod.zip" >"$tmp/$mod.log" 2>&1 &
    pids+=($!)
  done
  "$zimbrool" --new-mod Beside >"$tmp/new.log" 2>&1 &
  pids+=($!)
  for pid in "${pids[@]}"; do
    wait "$pid" || { echo "FAIL: round $round: $(cat "$tmp"/*.log)" >&2; exit 1; }
  done
  index="$XDG_DATA_HOME/Zimbrool/index.txt"
  for folder in "${mods[@]}" Beside; do
    grep -qx "$folder" "$index" || { echo "FAIL: round $round lost $folder:" >&2; cat "$index" >&2; exit 1; }
    [ -f "$XDG_DATA_HOME/Zimbrool/$folder/iface.txt" ] || { echo "FAIL: round $round: no folder $folder" >&2; exit 1; }
  done
done
echo "20 rounds of eight installs and a new MOD at once: every MOD listed"

#!/usr/bin/env bash
# Paths on the command line are the file system's bytes: a MOD folder and a replay whose names
# hold a byte that is not UTF-8 are found and read, and a MOD folder whose name holds a
# backslash is checked and opened in the window.
# Usage: path_bytes_e2e.sh ZIMBROOL MODS GOLDEN
set -euo pipefail
zimbrool=$1 mods=$2 golden=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
odd=$(printf 'M\377od')
cp -r "$mods/Bubblemere" "$tmp/$odd"
out=$("$zimbrool" --check "$tmp/$odd") || { echo "FAIL: --check of the folder: $out"; exit 1; }
[[ $out == *"1 MOD checked: no errors"* ]] || { echo "FAIL: --check said: $out"; exit 1; }
cp "$golden/bubblemere_defeat.zrp" "$tmp/$(printf 're\377play.zrp')"
out=$("$zimbrool" --verify-replay "$tmp/$(printf 're\377play.zrp')") ||
  { echo "FAIL: --verify-replay: $out"; exit 1; }

# A backslash is part of a folder's name, not a separator: named from the working folder as
# a player types it, checked clean and opened by --mod (offscreen, its status read on SIGUSR1).
cp -r "$mods/Bubblemere" "$tmp/back\\slash"
rm "$tmp/back\\slash/first_run.htm" # nothing to open in a browser
out=$(cd "$tmp" && "$zimbrool" --check 'back\slash') || { echo "FAIL: --check 'back\\slash': $out"; exit 1; }
[[ $out == *"1 MOD checked: no errors"* ]] || { echo "FAIL: --check 'back\\slash' said: $out"; exit 1; }
export ZIMBROOL_STATUS_FILE="$tmp/status.txt"
(cd "$tmp" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy exec "$zimbrool" --mod 'back\slash') \
  >"$tmp/mod.log" 2>&1 &
pid=$!
# SIGUSR1 only once the program catches it (bit 10 of its caught signals); before, it would end it.
catches_usr1() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (((16#$mask >> 9) & 1))
}
opened=""
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  catches_usr1 || { sleep 0.1; continue; }
  rm -f "$ZIMBROOL_STATUS_FILE"
  kill -USR1 "$pid" 2>/dev/null || break
  for _ in $(seq 10); do [ -s "$ZIMBROOL_STATUS_FILE" ] && break; sleep 0.1; done
  if awk -F'\t' '$1 == "window" && $2 == "back\\slash" { found = 1 } END { exit !found }' \
    "$ZIMBROOL_STATUS_FILE" 2>/dev/null; then
    opened=1
    break
  fi
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -n "$opened" ] || { echo "FAIL: --mod 'back\\slash' did not open its window:"; cat "$tmp/mod.log"; exit 1; }
echo "path bytes: passed"

#!/usr/bin/env bash
# Paths on the command line are the file system's bytes: a MOD folder and a replay whose names
# hold a byte that is not UTF-8 are found and read.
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
echo "path bytes: passed"

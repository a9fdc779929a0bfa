#!/usr/bin/env bash
# A full disk says so: an install whose files do not fit the data folder's disk tells that the
# disk is full and leaves the data folder as it was, and a new MOD on a full disk gives the
# system's reason. The data folder is a small tmpfs in a mount namespace of the test's own.
# Usage: full_disk_e2e.sh ZIMBROOL TINY
set -euo pipefail
zimbrool=$1 tiny=$2
if [ -z "${ZIMBROOL_IN_NAMESPACE:-}" ]; then
  unshare -rm true 2>/dev/null || { echo "SKIP: no mount namespace here"; exit 77; }
  exec unshare -rm env ZIMBROOL_IN_NAMESPACE=1 "$0" "$@"
fi
tmp=$(mktemp -d)
trap 'umount "$tmp/data" 2>/dev/null || true; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" QT_QPA_PLATFORM=offscreen

# A MOD with 3 MiB that do not compress, packed while the disk has room.
cp -r "$tiny" "$tmp/Tiny"
head -c $((3 << 20)) /dev/urandom >"$tmp/Tiny/music/noise.ogg"
"$zimbrool" --pack "$tmp/Tiny" -o "$tmp/Tiny.zip" >/dev/null || fail "--pack failed"

mkdir -p "$tmp/data"
mount -t tmpfs -o size=2m zimbrool-full "$tmp/data"
mkdir -p "$tmp/data/Zimbrool"
if out=$("$zimbrool" --install "$tmp/Tiny.zip" 2>&1); then fail "an install that cannot fit said: $out"; fi
[[ $out == *"The disk of your data folder is full"* ]] || fail "a full disk was told as: $out"
[[ $out != *"expected"* && $out != *"error:"* ]] || fail "a full disk was blamed on the MOD: $out"
[ -z "$(ls -A "$tmp/data/Zimbrool")" ] || fail "the install left: $(ls -A "$tmp/data/Zimbrool")"

# Every block taken: a new MOD cannot be made, and says why.
head -c $((4 << 20)) /dev/zero >"$tmp/data/filler" 2>/dev/null || true
if out=$("$zimbrool" --new-mod Starfall 2>&1); then fail "a new MOD on a full disk said: $out"; fi
[[ $out == *"No space left on device"* ]] || fail "a new MOD on a full disk was told as: $out"
rm "$tmp/data/filler"
[ -z "$(ls -A "$tmp/data/Zimbrool")" ] || fail "the new MOD left: $(ls -A "$tmp/data/Zimbrool")"
echo "a full disk is told as one, and the data folder is left as it was"

#!/usr/bin/env bash
# A MOD travels: an author packs a bundled MOD with --pack, a player installs the zip with
# --install, the selector shows it and Run MOD opens it in the real window.
# Usage: travel_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"

"$game" --pack Zorbleflux -o "$work/shared.zip" >"$work/pack.log" 2>&1 ||
  fail "--pack failed: $(cat "$work/pack.log")"
"$game" --install "$work/shared.zip" >"$work/install.log" 2>&1 ||
  fail "--install failed: $(cat "$work/install.log")"
grep -q '^Installed "Zorbleflux (2)" in ' "$work/install.log" ||
  fail "--install said: $(cat "$work/install.log")"
cmp -s "$(dirname "$game")/Zorbleflux/data/enemy.txt" \
  "$XDG_DATA_HOME/Zimbrool/Zorbleflux-2/data/enemy.txt" || fail "the installed copy differs"

# The selector starts on the third MOD, the one just installed.
mkdir -p "$(dirname "$ini")"
printf '[Mods]\nLastMod=2\n' >"$ini"
with_window_manager
"$game" >"$work/out.log" 2>&1 &
pid=$!
# The first visible window of that title, in $found.
window_named() { found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$found" ]; }
until_true window_named "Zimbrool MOD Selector"
selector=$found
timeout 20 xdotool windowactivate --sync "$selector" || fail "the selector takes no focus"
import -window "$selector" "$work/selector.png"
xdotool key --window "$selector" Return
until_true window_named "^Zorbleflux \(2\)$"
play=$found
[ -n "$play" ] || fail "Run MOD did not open the installed MOD"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "packed, installed, listed and run"

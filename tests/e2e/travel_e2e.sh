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
evilwm -fn fixed >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; cleanup' EXIT
"$game" >"$work/out.log" 2>&1 &
pid=$!
selector=$(xdotool search --sync --onlyvisible --name "Zimbrool MOD Selector" | head -1)
xdotool windowactivate --sync "$selector"
import -window "$selector" "$work/selector.png"
xdotool key --window "$selector" Return
play=$(xdotool search --sync --onlyvisible --name "^Zorbleflux \(2\)$" | head -1)
[ -n "$play" ] || fail "Run MOD did not open the installed MOD"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "packed, installed, listed and run"

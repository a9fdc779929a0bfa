#!/usr/bin/env bash
# The MOD author's loop in the real window, with real files: start straight in a copy of the
# bundled MOD with --mod, save its enemy.txt with a renamed type and see the list change without
# a restart; save a broken enemy.txt and see the program carry on with the MOD it had.
# Usage: reload_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy

cp -r "$(dirname "$game")/Zorbleflux" "$work/Zorbleflux"
# Not a first run: the welcome page would sit over the window.
mkdir -p "$(dirname "$ini")"
printf '[Zorbleflux-Misc]\nFirstRun=1.0\n' > "$ini"
enemies="$work/Zorbleflux/data/enemy.txt"
# The first enemy type's row in the custom game's list, in the window's pixels.
row() { import -window "$play" -crop 300x14+440+192 +repage "$work/$1.png"; }
differs() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" != 0 ]; }

"$game" --mod "$work/Zorbleflux" >"$work/out.log" 2>&1 &
pid=$!
play=$(xdotool search --sync --onlyvisible --name "^Zorbleflux$" | head -1)
if xdotool search --onlyvisible --name "Zimbrool MOD Selector" >/dev/null; then
  fail "--mod showed the selector"
fi
xdotool windowfocus --sync "$play"
sleep 1 # the window is laid out once shown
xdotool mousemove --window "$play" 423 121 click 1   # Custom Game
sleep 0.5
row before

sed -i 's/Name,Bloblet/Name,Wobbleblob the Great/' "$enemies"
sleep 1
row renamed
differs before renamed || fail "the renamed type did not show"

sed -i 's/Name,Wobbleblob the Great/Name,Bloblet/; s/Health,55/Health 55/' "$enemies"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "a broken save ended the program"
xdotool search --onlyvisible --name "^Zorbleflux$" >/dev/null || fail "the window is gone"
row broken
differs before broken || fail "a broken save changed the loaded MOD"

sed -i 's/Health 55/Health,55/' "$enemies"
sleep 1
row fixed
differs before fixed && fail "the fixed save did not show the type again"
echo "reloaded on save, kept the MOD on a broken save"

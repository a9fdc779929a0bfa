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
play=$(window_named "^Zorbleflux$")
if xdotool search --onlyvisible --name "Zimbrool MOD Selector" >/dev/null; then
  fail "--mod showed the selector"
fi
focus "$play"
until_true shows optCustomGame "Custom Game" enabled
xdotool mousemove --window "$play" 423 121 click 1   # Custom Game
until_true shows lstWumkinTypes "*"
# The list is painted once two looks in a row see the same row.
row_settled() { row first; row before; ! differs first before; }
until_true row_settled

# What the reload said, once it has said something beginning with $1.
reload_says() { case "$(text_of lblReloadStatus)" in "$1"*) return 0 ;; esac; return 1; }
renamed_shows() { row renamed; differs before renamed; }

sed -i 's/Name,Bloblet/Name,Wobbleblob the Great/' "$enemies"
until_true reload_says "Reloaded enemy.txt"
until_true renamed_shows

sed -i 's/Name,Wobbleblob the Great/Name,Bloblet/; s/Health,55/Health 55/' "$enemies"
until_true reload_says "Not reloaded"
kill -0 "$pid" 2>/dev/null || fail "a broken save ended the program"
xdotool search --onlyvisible --name "^Zorbleflux$" >/dev/null || fail "the window is gone"
row broken
differs before broken || fail "a broken save changed the loaded MOD"

sed -i 's/Health 55/Health,55/' "$enemies"
until_true reload_says "Reloaded enemy.txt"
row fixed
differs before fixed && fail "the fixed save did not show the type again"
echo "reloaded on save, kept the MOD on a broken save"

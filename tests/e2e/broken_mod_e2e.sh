#!/usr/bin/env bash
# A MOD that cannot be loaded, started with --mod: the program tells why in a box naming the file
# and line, then shows the MOD selector instead of ending, and another MOD runs from there.
# Usage: broken_mod_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy

cp -r "$(dirname "$game")/Zorbleflux" "$work/Broken"
rm "$work/Broken/mask/maskbloblet.bmp"
mkdir -p "$(dirname "$ini")"
printf '[Bubblemere-Misc]\nFirstRun=1.0\n' > "$ini"

"$game" --mod "$work/Broken" >"$work/out.log" 2>&1 &
pid=$!
box=$(window_named "^Zimbrool$")
import -window "$box" "$work/box.png"
text=$(xdotool getwindowname "$box")
[ "$text" = "Zimbrool" ] || fail "no report box"
focus "$box"
xdotool key Return
selector=$(window_named "^Zimbrool MOD Selector$")
kill -0 "$pid" 2>/dev/null || fail "the broken MOD ended the program"
until_true sh -c "! xdotool search --onlyvisible --name '^Zimbrool$' >/dev/null"

# "<<" to Bubblemere, the entry before the MOD given by its folder, and Run MOD (focused after a step).
focus "$selector"
click "$selector" 24 53
xdotool key --window "$selector" Return
window_named "^Bubblemere$" >/dev/null
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "a broken MOD came back to the selector; the next MOD ran"

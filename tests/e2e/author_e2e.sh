#!/usr/bin/env bash
# A MOD author's round: --new-mod, --set of a value the checker warns of and of one the field
# refuses (nothing changes), --check telling the warning at its line; then in the real window
# the MOD packed through Menu > "Pack MOD...", removed with the selector's "Remove MOD..." and
# installed again from the zip with "Install MOD...", each answered as a user answers the boxes.
# Screenshots of each step are left in $SHOTS when it is set.
# Usage: author_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"
# The file boxes open in the home folder.
export HOME="$work/home"
mkdir -p "$HOME"
mods="$XDG_DATA_HOME/Zimbrool"
shot() { [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1.png"; }

"$game" --new-mod Starfall >"$work/new.log" 2>&1 || fail "--new-mod failed: $(cat "$work/new.log")"
wizard="$mods/Starfall/data/wizard.txt"
cp "$wizard" "$work/wizard.txt"
# A value the field takes but the game would spoil: the checker says so.
"$game" --set Starfall wizard.txt - speed 0 >"$work/set.log" 2>&1 || fail "--set failed: $(cat "$work/set.log")"
grep -q '^wizard.txt, speed: ".*" -> "0"$' "$work/set.log" || fail "--set said: $(cat "$work/set.log")"
grep -q 'the wizard cannot walk' "$work/set.log" || fail "--set gave no warning: $(cat "$work/set.log")"
[ "$(cmp "$wizard" "$work/wizard.txt" | wc -l)" = 1 ] || fail "--set changed more than a value"
# A value the field refuses: nothing changes, and the reason is told.
cp "$wizard" "$work/wizard_set.txt"
if "$game" --set Starfall wizard.txt - speed fast >"$work/refused.log" 2>&1; then
  fail "--set took a word for a speed: $(cat "$work/refused.log")"
fi
grep -q 'nothing changed' "$work/refused.log" || fail "--set refused with: $(cat "$work/refused.log")"
cmp -s "$wizard" "$work/wizard_set.txt" || fail "a refused value changed wizard.txt"
"$game" --check Starfall >"$work/check.log" 2>&1 || true
line=$(grep -n '^Speed[ ,]' "$wizard" | cut -d: -f1)
grep -q "wizard.txt:$line: warning: .*the wizard cannot walk" "$work/check.log" ||
  fail "--check does not tell the speed at line $line: $(cat "$work/check.log")"
echo "--set warned and refused, --check tells the line"

# The selector on the new MOD (the third listed), its welcome page seen already.
mkdir -p "$(dirname "$ini")"
printf '[Mods]\nLastMod=2\n\n[Starfall-Misc]\nFirstRun=1.0\n' >"$ini"
with_window_manager
start_selector() {
  "$game" >"$work/out.log" 2>&1 &
  pid=$!
  selector=$(window_named "Zimbrool MOD Selector")
  timeout 20 xdotool windowactivate --sync "$selector" || fail "the selector takes no focus"
}
# Answers the box of that title with a key once it has the keys.
answer() {
  local box
  box=$(window_named "^$1\$")
  timeout 20 xdotool windowactivate --sync "$box" || fail "the box $1 takes no focus"
  shot "$3"
  xdotool key "$2"
}
start_selector
until_true shows lblName Starfall
xdotool key --window "$selector" Return
play=$(window_named "^Starfall$")
timeout 20 xdotool windowactivate --sync "$play" || fail "the play window cannot be activated"
until_true shows cmdStart "*"
# Menu > "Pack MOD...", the fourth item from the top; the box offers Starfall.zip at home.
xdotool key alt+m
menu_open() { window_shows "" active; }
until_true menu_open
# "Pack MOD..." is the fourth of the menu's nine rows, 79 of its 196 pixels down (keys sent at
# once to a menu just opened are lost now and then).
IFS=, read -r mx my mw mh <<<"$(awk -F'\t' '$1 == "window" && $2 == "" { print $3; exit }' "$work/seen.txt")"
xdotool mousemove $((mx + mw / 3)) $((my + mh * 79 / 196)) click 1
until_true shows fileNameEdit "Starfall.zip" focus
shot pack_box
click_control "$(window_named "^Save As$")" ""
until_true test -s "$HOME/Starfall.zip"
answer "Pack MOD" Return packed
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
echo "packed from the menu"

start_selector
until_true shows lblName Starfall
click_control "$selector" comRemove
answer "Remove MOD" Return remove_asked
removed() { [ ! -d "$mods/Starfall" ]; }
until_true removed
grep -q Starfall "$mods/index.txt" && fail "the index still lists the removed MOD"
answer "Remove MOD" Return removed
echo "removed with the selector's button"

click_control "$selector" comInstall
until_true shows fileNameEdit "*" focus
xdotool type --delay 20 Starfall.zip
xdotool key Return
until_true test -f "$mods/Starfall/data/wizard.txt"
cmp -s "$wizard" "$work/wizard_set.txt" || fail "the installed MOD is not the one packed"
answer "Install MOD" Return installed
until_true shows lblName Starfall
echo "installed again from its zip with the selector's button"

#!/usr/bin/env bash
# Plays the real program as a player would, with real X input. First as a new player on a
# desktop without a program for web pages: Run MOD shows the first-run page in the program's
# own help window, and a Normal scheme game starts with two clicks. Then with results stored:
# select the MOD, run it, set up a custom game, start, move, cast, pause and resume (each seen
# to act: the wizard's place, the mana, a still field and score), stop, answer the name prompt;
# then checks the stored high-score table, that the game's kept replay verifies headless, and
# the size of a screenshot of the main window.
# Usage: play_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"
replay="$XDG_DATA_HOME/Zimbrool/replays/last.zrp"

# Places inside the windows, in pixels from their top-left corners; the field is the 697 x 393
# rectangle at (176, 98).
run_mod() {
  "$game" >"$work/out.log" 2>&1 &
  pid=$!
  selector=$(window_named "Zimbrool MOD Selector")
  click "$selector" 156 80                    # Run MOD
  play=$(window_named "^Zorbleflux$")
}

# A new player: nothing stored.
mkdir -p "$(dirname "$ini")"
run_mod
welcome=$(window_named "^Welcome to Zorbleflux$")
seen() { grep -q '^FirstRun=1.0' "$ini"; }
until_true seen
focus "$welcome"
xdotool key Escape
closed() { ! xdotool search --onlyvisible --name "^Welcome to Zorbleflux$" >/dev/null; }
until_true closed
focus "$play"
click "$play" 240 232                          # Normal.zfs, third in the scheme list
click "$play" 716 444                          # start button
# The start button keeps the set-up it started with: the Normal scheme's.
started() { grep -q '^Types=11111010' "$ini" && grep -q '^Game=Scheme' "$ini"; }
until_true started
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

# Stored results far below any game's, so the result of this one ranks and asks for a name.
{
  printf '[Zorbleflux-Misc]\nFirstRun=1.0\n\n'
  for i in $(seq 0 9); do printf '[Zorbleflux-Score%d]\nFinal=-999999999\nPlayer=Nobody\n\n' "$i"; done
} > "$ini"

run_mod
focus "$play"
click "$play" 423 121                          # Custom Game
click "$play" 473 198                          # first enemy type
click "$play" 716 444                          # start button
until_true shows cmdPause "Pause Game" enabled
focus "$play"

# Moving: the wizard's x, from the white of its beard in the ground band below the hills.
wizard_x() {
  import -window "$play" -crop 697x24+176+466 +repage "$work/ground.png"
  convert "$work/ground.png" -fuzz 10% -fill black +opaque white -format '%@' info: |
    sed -n 's/^[0-9]*x[0-9]*+\([0-9]*\)+[0-9]*$/\1/p'
}
start_x=$(wizard_x)
[ -n "$start_x" ] || fail "no wizard in the ground band"
moved_left() { [ "$(wizard_x)" -lt $((start_x - 20)) ]; }
xdotool keydown Left
until_true moved_left
xdotool keyup Left

# Casting: each spark dart costs mana that comes back a little every frame, so a few casts in
# a row leave the meter below full.
mana() { text_of lblMagic2 | sed -n 's/.*\[\([0-9]*\) \/ [0-9]*\]$/\1/p'; }
[ "$(mana)" -eq 500 ] || fail "the game did not start with full mana"
cast_spends_mana() { xdotool key space space space; [ "$(mana)" -lt 500 ]; }
until_true cast_spends_mana

# Pausing: the score, which a running game takes from every frame, and the field stand still.
click "$play" 80 447                           # Pause Game
until_true shows cmdPause "Unpause game" enabled
score=$(text_of lblScore)
import -window "$play" -crop 697x393+176+98 +repage "$work/paused1.png"
import -window "$play" -crop 697x393+176+98 +repage "$work/paused2.png"
[ "$(compare -metric AE "$work/paused1.png" "$work/paused2.png" null: 2>&1 || true)" = 0 ] ||
  fail "the field moved while paused"
[ "$(text_of lblScore)" = "$score" ] || fail "the score changed while paused"
click "$play" 80 447                           # Unpause game
score_moves() { [ "$(text_of lblScore)" != "$score" ]; }
until_true score_moves
import -window "$play" "$work/shot.png"
click "$play" 80 471                           # Stop Popping

prompt=$(window_named "New High Score")
focus "$prompt"
xdotool key ctrl+a
xdotool type --delay 20 "Tester, E2E"
xdotool key Return

has_name() { grep -q 'Player="\?Tester, E2E"\?' "$ini"; }
until_true has_name
rows=$(grep -c '^Final=' "$ini")
[ "$rows" -eq 10 ] || fail "expected 10 stored rows, found $rows"
# The new result is ranked first: every other row holds the old result.
first=$(awk '/^\[Zorbleflux-Score0\]/{s=1} s&&/^Player=/{print; exit}' "$ini")
case "$first" in *"Tester, E2E"*) ;; *) fail "row 0 is $first" ;; esac
[ "$(grep -c '^Final=-999999999' "$ini")" -eq 9 ] || fail "the old rows were not kept"

# The game was kept, and plays back headless to the result it had in the window.
until_true test -s "$replay"
verdict=$("$game" --verify-replay "$replay") || fail "the kept replay does not verify: $verdict"
grep -q '^end lost ' "$replay" || fail "the kept replay has no result"
grep -q '^[0-9]* S$' "$replay" || fail "the stop is not in the kept replay"
[ "$(grep -c '^[0-9]* P$' "$replay")" -eq 2 ] || fail "the pause and the resume are not in the kept replay"

# The design's 902 x 609 is the area below the menu bar, so the window is taller by the bar.
size=$(identify -format '%wx%h' "$work/shot.png")
width=${size%x*} height=${size#*x}
[ "$width" -eq 902 ] && [ "$height" -gt 609 ] || fail "screenshot is $size"
echo "played, ranked, stored and kept ($verdict); screenshot $size"

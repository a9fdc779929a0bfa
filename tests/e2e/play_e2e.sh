#!/usr/bin/env bash
# Plays the real program as a player would, with real X input. First as a new player on a
# desktop without a program for web pages: Run MOD shows the first-run page in the program's
# own help window, and a Normal scheme game starts with two clicks. Then with results stored:
# select the MOD, run it, set up a custom game, start, move, cast, pause and resume, stop,
# answer the name prompt; then checks the stored high-score table, that the game's kept replay
# verifies headless, and the size of a
# screenshot of the main window.
# Usage: play_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"
replay="$XDG_DATA_HOME/Zimbrool/replays/last.zrp"

# Places inside the windows, in pixels from their top-left corners.
run_mod() {
  "$game" >"$work/out.log" 2>&1 &
  pid=$!
  selector=$(xdotool search --sync --onlyvisible --name "Zimbrool MOD Selector" | head -1)
  click "$selector" 156 80                    # Run MOD
  play=$(xdotool search --sync --onlyvisible --name "^Zorbleflux$" | head -1)
}

# A new player: nothing stored.
mkdir -p "$(dirname "$ini")"
run_mod
welcome=$(xdotool search --sync --onlyvisible --name "^Welcome to Zorbleflux$" | head -1)
seen() { grep -q '^FirstRun=1.0' "$ini"; }
until_true seen
xdotool windowfocus --sync "$welcome"
xdotool key Escape
closed() { ! xdotool search --onlyvisible --name "^Welcome to Zorbleflux$" >/dev/null; }
until_true closed
xdotool windowfocus --sync "$play"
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
xdotool windowfocus --sync "$play"
click "$play" 423 121                          # Custom Game
click "$play" 473 198                          # first enemy type
click "$play" 716 444                          # start button
sleep 0.5
xdotool windowfocus --sync "$play"
xdotool keydown Left; sleep 0.4; xdotool keyup Left
xdotool key space; xdotool key space
click "$play" 80 447                           # Pause Game
sleep 0.3
click "$play" 80 447                           # Unpause game
sleep 0.3
import -window "$play" "$work/shot.png"
click "$play" 80 471                           # Stop Popping

prompt=$(xdotool search --sync --onlyvisible --name "New High Score" | head -1)
xdotool windowfocus --sync "$prompt"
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

# The design's 902 x 609 is the area below the menu bar, so the window is taller by the bar.
size=$(identify -format '%wx%h' "$work/shot.png")
width=${size%x*} height=${size#*x}
[ "$width" -eq 902 ] && [ "$height" -gt 609 ] || fail "screenshot is $size"
echo "played, ranked, stored and kept ($verdict); screenshot $size"

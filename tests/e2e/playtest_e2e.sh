#!/usr/bin/env bash
# "Play-test..." in the main window's Menu: the cases asked for, the run in the background
# while the game stays usable, and the report shown in the help window (the machine has no
# browser), with its charts; then a deadliest moment watched in the main window.
# Usage: playtest_e2e.sh path/to/zimbrool [screenshot folder]
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
shots="${2:-}"
export XDG_DATA_HOME="$work/data"
mkdir -p "$(dirname "$ini")" "$XDG_DATA_HOME"
printf '[Zorbleflux-Misc]\nFirstRun=1.0\n' > "$ini"
with_window_manager

"$game" --mod Zorbleflux >"$work/out.log" 2>&1 &
pid=$!
play=$(window_named "^Zorbleflux$")
focus "$play"
xdotool key alt+m Down Down Down Down Down Return   # Load MOD, Pack MOD, Edit MOD, then Play-test...
tester=$(window_named "^Play-test$")
until_true shows cmdPlaytestRun "&Run" enabled
focus "$tester"
# Few games of the first level, every scheme and player.
click_control "$tester" updPlaytestGames
xdotool key ctrl+a type 4
click_control "$tester" updPlaytestLevels
xdotool key ctrl+a type 1
click_control "$tester" cmdPlaytestRun
page=$(window_named "^Play-test of Zorbleflux$")
until_true shows cmdPlaytestWatch "Watch replay..." enabled
[ -f "$XDG_DATA_HOME/Zimbrool/playtests/Zorbleflux/report.html" ] || fail "no report written"
ls "$XDG_DATA_HOME/Zimbrool/playtests/Zorbleflux/report-pictures/"*.png >/dev/null ||
  fail "no charts beside the report"

# The deadliest moment of the first case, watched from before the hit.
focus "$tester"
click_control "$tester" cmdPlaytestWatch
until_true shows cmdWatchStop "*"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
if [ -n "$shots" ]; then
  xdotool windowmove "$page" 0 0 windowsize "$page" 1000 740
  wide() { status | awk -F'\t' '$1 == "window" && $2 == "Play-test of Zorbleflux" { split($3, b, ","); found = b[1] < 24 && b[3] >= 1000 } END { exit !found }'; }
  until_true wide
  import -window "$page" "$shots/help_window.png"
fi
echo "the play-test ran in the background, its report showed, a moment was watched"

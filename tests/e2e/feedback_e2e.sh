#!/usr/bin/env bash
# How the game answers a hit, walked in the real window under a window manager: feedback.txt
# saved with longer shakes during a game is read once the game stops; in the next game a hit
# shakes the field, a pause and a look at another window hold it still, the death's shake runs
# under the end panel and ends with the field whole in place; a watched replay shakes as the
# game did; with "Screen shake" and "Flashes" off in the options a hit moves nothing; a broken
# value saved is reported naming feedback.txt and its line. Screenshots of each step are left
# in $SHOTS when it is set.
# Usage: feedback_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"
last="$XDG_DATA_HOME/Zimbrool/replays/last.zrp"
mod="$work/Zorbleflux"
cp -r "$(dirname "$game")/Zorbleflux" "$mod"
feedback="$mod/data/feedback.txt"
# Four drops of goo kill the wizard.
"$game" --set "$mod" enmweapon.txt 0 power 30 >"$work/set.log" || fail "--set: $(cat "$work/set.log")"
shot() { [ -z "${SHOTS:-}" ] || import -window root "$SHOTS/$1.png"; }
with_window_manager

# No first-run page; a custom game of the first type at the top difficulty, with little health.
mkdir -p "$(dirname "$ini")"
printf '[Zorbleflux-Misc]\nFirstRun=1.0\n\n[Zorbleflux-Setup]\nGame=Custom\nEnemyCount=20\n' >"$ini"
printf 'Difficulty=5\nHealth=1\nEnemyInc=False\nDiffInc=False\nRegen=False\nTypes=10000000\n' >>"$ini"

"$game" --mod "$mod" >"$work/out.log" 2>&1 &
pid=$!
play=$(window_named "^Zorbleflux$")
xdotool mousemove --window "$play" 450 300
timeout 20 xdotool windowactivate --sync "$play" || fail "the play window cannot be activated"
running() { shows cmdStop "&Stop Popping" enabled; }
paused() { shows cmdPause "Unpause game"; }
field_shaken() {
  status >"$work/seen.txt"
  awk -F'\t' '$1 == "control" && $2 == "picFore" && (" " $6 " ") ~ / shaken / { found = 1 }
    END { exit !found }' "$work/seen.txt"
}
still() { ! field_shaken; }
health() { text_of lblHealth2; }
# Waits for the wizard to be hit: its health drops from what it was.
hit() {
  local before
  before=$(health)
  dropped() { [ "$(health)" != "$before" ]; }
  long_until dropped
}
# As until_true, up to a minute: the enemies' shots fall at random.
long_until() {
  for _ in $(seq 3); do (until_true "$@" 2>/dev/null) && return 0; done
  fail "timed out waiting for: $*"
}

# Saved during a game: longer shakes, so that each is seen for seconds.
until_true shows cmdStart "*" focus
xdotool key Return
until_true running
awk '/^--- The field shakes/ { s = 1 } s && /^Frames,/ { $0 = "Frames,250\r" }
  s && /^Strength,/ { $0 = "Strength,8\r" } { print }' "$feedback" >"$work/feedback.txt"
cp "$work/feedback.txt" "$feedback"
click_control "$play" cmdStop
until_true shows lblEnding "You Have Been Defeated!"
# A hit just before the stop may still be shaking.
until_true still
expect_field_whole "stopped"
shot stopped

# Read once the player left the end panel; the checker says what such a long shake does.
xdotool key Return
until_true shows cmdStart "*" focus
reloaded() { text_of lblReloadStatus | grep -q '^Reloaded feedback.txt; .*feedback.txt:[0-9]*: warning: '; }
until_true reloaded

# A hit shakes the field; pause holds it in place and the shake goes on after it.
until_true shows cmdStart "*" focus
xdotool key Return
until_true running
hit
until_true field_shaken
expect_field_whole "shaken by a hit"
shot hit
xdotool key Pause
until_true paused
until_true still
expect_field_whole "paused in a shake"
shot paused
xdotool key Pause
until_true running
until_true field_shaken
echo "a hit shakes the field, a pause holds it still"

# Another window takes the focus during the shake: the game pauses and the field is in place.
xmessage -title "Another program" "another program" &
other=$!
another() { xdotool search --onlyvisible --name "^Another program$" >/dev/null; }
until_true another
other_window=$(xdotool search --onlyvisible --name "^Another program$" | head -1)
timeout 20 xdotool windowactivate --sync "$other_window" || fail "the other window takes no focus"
until_true paused
until_true still
shot focus_lost
kill "$other" 2>/dev/null || true
timeout 20 xdotool windowactivate --sync "$play" || fail "the play window cannot be activated"
until_true window_shows Zorbleflux active
xdotool key Pause
until_true running
echo "the focus lost in a shake: paused, the field in place"

# The death's shake runs on under the end panel and ends with the field whole, in place.
died() { shows lblEnding "You Have Been Defeated!"; }
long_until died
until_true field_shaken
shot death_shake
shows lblEnding "You Have Been Defeated!" || fail "the end text is gone in the shake"
until_true still
expect_field_whole "after the death's shake"
status | grep -P '^control\tlblEnding\t.*\tcut' && fail "the end text is cut"
shot end_panel
echo "the death's shake under the end panel, then the field whole"

# The game just lost, watched: its hits shake the field as they did.
until_true test -s "$last"
cp "$last" "$(dirname "$last")/lost.zrp"
xdotool key alt+m Up Up Up Return
until_true shows fileNameEdit "*" focus
xdotool key ctrl+a
xdotool type --delay 20 lost.zrp
xdotool key Return
until_true shows cmdWatchStop "Stop watching" enabled
until_true field_shaken
expect_field_whole "watching a shake"
shot watching
click_control "$play" cmdWatchStop
until_true shows lblEnding "You Have Been Defeated!"
echo "a watched replay shakes as the game did"

# "Screen shake" and "Flashes" off in the options: a hit moves nothing.
xdotool key alt+o g
options=$(window_named "^Options$")
timeout 20 xdotool windowactivate --sync "$options" || fail "the options take no focus"
until_true shows chkShake "Screen shake" enabled
click_control "$options" chkShake
click_control "$options" chkFlashes
click_control "$options" cmdOK
until_true hides chkShake
timeout 20 xdotool windowactivate --sync "$play" || fail "the play window cannot be activated"
{ grep -q '^ScreenShake=False' "$ini" && grep -q '^Flashes=False' "$ini"; } ||
  fail "the switches are not stored: $(grep -E 'ScreenShake|Flashes' "$ini")"
until_true shows comNew "Start New Game" focus
xdotool key Return
until_true shows cmdStart "*" focus
xdotool key Return
until_true running
hit
for look in 1 2 3 4 5; do still || fail "the field shakes with the switch off (look $look)"; done
shot shake_off
click_control "$play" cmdStop
until_true shows lblEnding "You Have Been Defeated!"
echo "with the switches off a hit moves nothing"

# A value feedback.txt cannot hold, saved: the report names the file and the line.
line=$(grep -n '^Strength,' "$feedback" | head -1 | cut -d: -f1)
sed "${line}s/^Strength,.*/Strength,lots\r/" "$work/feedback.txt" >"$feedback"
# Read once the player leaves the end panel.
until_true shows comNew "Start New Game" focus
xdotool key Return
until_true shows cmdStart "*"
reported() { text_of lblReloadStatus | grep -q "feedback.txt.*$line"; }
until_true reported
echo "a broken value is told: $(text_of lblReloadStatus)"

#!/usr/bin/env bash
# Walks the places where features meet, in the real program under a window manager, and checks
# what the player sees through the program's status file (never pixels):
# - Return, Return: from the start panel a game starts; from the end panel a new one of the
#   same set-up runs. A scheme clicked in the list, then Return: its game runs.
# - A key held while another window takes the focus: the key is let go in the game (the replay
#   has it), the game pauses, and back in the window the other way works.
# - A replay watched from the end panel and stopped: the end panel of the last game is back,
#   with its text and buttons.
# - A won game, then a lost game, both entering the table: while the name box is up the end
#   panel already tells the game that just ended.
# Usage: seams_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"
last="$XDG_DATA_HOME/Zimbrool/replays/last.zrp"
golden="$(cd "$(dirname "$0")/../golden" && pwd)/zorbleflux_win.zrp"
with_window_manager

# Stored for the MOD named $1: no first-run page, a custom game of the first enemy type, and a
# table whose rows all score $2.
stored_for() {
  printf '[%s-Misc]\nFirstRun=1.0\n\n' "$1"
  printf '[%s-Setup]\nGame=Custom\nEnemyCount=5\nDifficulty=5\nHealth=5\n' "$1"
  printf 'EnemyInc=False\nDiffInc=False\nRegen=False\nRegenValue=5\nTypes=10000000\n\n'
  for i in $(seq 0 9); do printf '[%s-Score%d]\nFinal=%s\nPlayer=Somebody\n\n' "$1" "$i" "$2"; done
}
# No game enters the table.
mkdir -p "$(dirname "$ini")"
stored_for Zorbleflux 999999999 >"$ini"

# Starts the program on the MOD of that name (its window's title) and gives the window the
# pointer and the keys. $2 on: the program's arguments.
start_game() {
  local title=$1
  shift
  "$game" "$@" >"$work/out.log" 2>&1 &
  pid=$!
  # The window first: the program answers the status signal only once it is up.
  play_shown() { xdotool search --onlyvisible --name "^$title\$" >/dev/null; }
  until_true play_shown
  play=$(xdotool search --onlyvisible --name "^$title\$" | head -1)
  xdotool mousemove --window "$play" 450 300
  timeout 20 xdotool windowactivate --sync "$play" || fail "the play window cannot be activated"
  until_true window_shows "$title" active
}
start_game Zorbleflux --mod Zorbleflux
running() { shows cmdStop "&Stop Popping" enabled; }
stopped_here() { shows lblEnding "You Have Been Defeated!" && shows comNew "Start New Game" focus; }

# Return on the start panel: its start button has the keys.
until_true shows cmdStart "*" focus
xdotool key Return
until_true running
click_control "$play" cmdStop
until_true stopped_here
# Return, Return from the end panel: a new game of the same set-up.
xdotool key Return
until_true shows cmdStart "*" focus
xdotool key Return
until_true running
echo "Return, Return: a new game runs"

# A scheme clicked in the list, then Return: the list has the keys, and a game of that scheme
# runs (its health, not the stored custom game's).
click_control "$play" cmdStop
until_true stopped_here
xdotool key Return
until_true shows cmdStart "*" focus
click_control "$play" optSchemeGame
until_true shows filScheme "*"
IFS=, read -r x y w h <<<"$(awk -F'\t' '$1 == "control" && $2 == "filScheme" { print $5 }' "$work/seen.txt")"
click "$play" $((x + w / 2)) $((y + 8))
until_true shows filScheme "Easy.zfs" focus
# The scheme file's third line: health x 100.
scheme_health=$(sed -n 3p "$(dirname "$0")/../../mods/Zorbleflux/Easy.zfs" | tr -d ' \r')
xdotool key Return
until_true running
case "$(text_of lblHealth2)" in
  *"[${scheme_health}00 / ${scheme_health}00]"*) ;;
  *) fail "the game is not the clicked scheme's: $(text_of lblHealth2)" ;;
esac
echo "a scheme clicked, then Return: its game runs"

# Right held while another program's window takes the focus, let go there, then back.
xdotool keydown Right
xmessage -title "Another program" "another program" &
other=$!
another() { xdotool search --onlyvisible --name "^Another program$" >/dev/null; }
until_true another
other_window=$(xdotool search --onlyvisible --name "^Another program$" | head -1)
timeout 20 xdotool windowactivate --sync "$other_window" || fail "the other window takes no focus"
xdotool keyup Right
until_true shows cmdPause "Unpause game"
shows lblPaused "*" || fail "no pause plate over the field"
timeout 20 xdotool windowactivate --sync "$play" || fail "the play window cannot be activated"
kill "$other" 2>/dev/null || true
until_true window_shows Zorbleflux active
xdotool key Pause
until_true shows cmdPause "Pause game"
xdotool keydown Left
xdotool keyup Left
click_control "$play" cmdStop
until_true stopped_here
until_true test -s "$last"
# The replay: Right down, let go when the window lost the focus, the pause that came with it,
# the player's own pause key, then Left.
# Entries: "d 3" Right down, "u 3" Right up, "P" a pause, "d 1" the pause key, "d 2" Left down.
order=$(awk '$2 == "d" && $3 == 3 { s = "R" } s != "" && $2 == "u" && $3 == 3 { s = s "u" }
  s != "" && $2 == "P" { s = s "P" } s != "" && $2 == "d" && $3 == 1 { s = s "p" }
  s != "" && $2 == "d" && $3 == 2 { s = s "L" } END { print s }' "$last")
[ "$order" = "RuPpL" ] || fail "the replay has $order for Right, its release, the pauses and Left"
verdict=$("$game" --verify-replay "$last") || fail "the replay does not verify: $verdict"
echo "held key and focus change: let go, paused, recorded ($verdict)"

# Watch a replay from the end panel, then stop it.
# Menu > "Watch replay...": the menu opens on its first item that answers and wraps, and from
# there the third item up is "Watch replay..." (below it come "Minimize" and "Quit").
xdotool key alt+m Up Up Up Return
until_true shows fileNameEdit "*" focus
# The box opens in the replays folder: a plain name there (a typed path is completed folder by
# folder as it is typed, and loses keys to the completion).
cp "$golden" "$(dirname "$last")/golden.zrp"
xdotool key ctrl+a
xdotool type --delay 20 golden.zrp
xdotool key Return
until_true shows cmdWatchStop "Stop watching" enabled
for look in 1 2 3; do expect_field_whole "watching, look $look"; done
hides lblEnding || fail "the end panel stays over the replay"
hides comNew || fail "the end panel's buttons answer while watching"
click_control "$play" cmdWatchStop
until_true stopped_here
shows cmdSaveReplay "Save replay..." enabled || fail "the last game cannot be saved any more"
hides cmdWatchStop || fail "the watch bar stays"
echo "watched from the end panel and stopped: the end panel is back"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

# A copy of the MOD whose first spell sweeps the whole field: one cast wins. A table that every
# result enters.
easy="$work/Easy"
cp -r "$(dirname "$0")/../../mods/Zorbleflux" "$easy"
awk '/^--- Spell 0/ { s = 1 } /^--- Spell 1/ { s = 0 }
  s && /^Damage,/ { $0 = "Damage,1000\r" } s && /^Hits per frame,/ { $0 = "Hits per frame,100\r" }
  s && /^Piercing,/ { $0 = "Piercing,#TRUE#\r" } s && /^Picture,/ { $0 = "Picture,thunder.bmp\r" }
  s && /^Special,/ { $0 = "Special,shockwave\r" } { print }' \
  "$(dirname "$0")/../../mods/Zorbleflux/data/wizweapon.txt" >"$easy/data/wizweapon.txt"
stored_for Easy -999999999 >"$ini"
start_game Easy --mod "$easy"
until_true shows cmdStart "*" focus
# Ends the game as asked; while the name box is up, the end panel behind it says $1.
name_box_over() {
  until_true window_shows "New High Score" active
  shows lblEnding "$1" || fail "behind the name box the end panel says: $(text_of lblEnding)"
  xdotool type --delay 5 "$2"
  xdotool key Return
  until_true hides qt_msgbox_label
  # The window manager gives the keys back to the window under the pointer.
  timeout 20 xdotool windowactivate --sync "$play" || fail "the play window cannot be activated"
  until_true shows comNew "Start New Game" focus
  shows lblEnding "$1" || fail "the end panel says: $(text_of lblEnding)"
}
xdotool key Return
until_true running
# An enemy may appear below the wave's start and rises a pixel a frame: cast once the decay
# tells that 61 frames have run, when every enemy is above it.
decayed() { [ "$(text_of lblScore)" -le -4 ] 2>/dev/null; }
until_true decayed
xdotool key space
name_box_over "You Are Victorious! New High Score!" "Winner"
xdotool key Return
until_true shows cmdStart "*" focus
xdotool key Return
until_true running
click_control "$play" cmdStop
name_box_over "New High Score!" "Loser"
stored() { grep -q '^Player=Winner' "$ini" && grep -q '^Player=Loser' "$ini"; }
until_true stored
echo "a won game, then a lost one that ranks: the end texts are each game's own"

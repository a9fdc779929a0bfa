#!/usr/bin/env bash
# Where the window meets the screen, on screens of its own under a window manager: the first
# start at 800x600, at 1920x1080 and at QT_SCALE_FACTOR=1.5 and 2 on 1920x1080 with every zoom
# stored, the whole window (frame and menu bar included) on the screen each time; the field of a
# running game whole and covered by its background at each scale; Zoom 300 % chosen in the
# options dialog at 1920x1080 moves a window near the corner back onto the screen; the pause
# plate's text is whole at every zoom and in full screen; leaving full screen gives the window
# back where it was, with menus under their titles; a reload after a set-up stored by an earlier
# game keeps what the panel shows. Prints the window's frame at each size and zoom.
# Usage: window_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
cp -r "$(dirname "$game")/Zorbleflux" "$work/Zorbleflux"

xvfb=""
# A process already gone must not stop the rest: a screen left running would hold the
# test's output open.
end_process() {
  [ -z "$1" ] || { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
}
stop_screen() {
  end_process "$pid"
  pid=""
  end_process "$wm"
  wm=""
  end_process "$xvfb"
  xvfb=""
}
trap 'stop_screen; cleanup' EXIT

# A screen of that size (WxH) of its own, with a window manager.
screen_of() {
  stop_screen
  rm -f "$work/display"
  Xvfb -displayfd 5 -screen 0 "$1x24" -nolisten tcp 5>"$work/display" 2>/dev/null &
  xvfb=$!
  until_true test -s "$work/display"
  export DISPLAY=":$(head -1 "$work/display")"
  screen_w=${1%x*}
  screen_h=${1#*x}
  until_true xdpyinfo >/dev/null
  with_window_manager
}

# The settings a start finds: not a first run, the zoom, and a custom set-up with one type.
settings() {
  mkdir -p "$(dirname "$ini")"
  printf '[Zorbleflux-Misc]\nFirstRun=1.0\n\n[Zorbleflux-Options]\nZoom=%s\n\n' "$1" >"$ini"
  printf '[Zorbleflux-Setup]\nGame=Custom\nDifficulty=3\nTypes=1\n' >>"$ini"
}

# Starts the program straight in the MOD and waits for its window.
start_game() {
  end_process "$pid"
  env "$@" "$game" --mod "$work/Zorbleflux" >"$work/out.log" 2>&1 &
  pid=$!
  found() { play=$(xdotool search --onlyvisible --name "^Zorbleflux$" 2>/dev/null | head -1) && [ -n "$play" ]; }
  until_true found
}

# The window's frame as the window system has it: "x y width height" of the outermost window
# below the root that holds the program's window.
frame() {
  local id=$play parent root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ { print $4 }') &&
    [ "$parent" != "$root" ]; do
    id=$parent
  done
  xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# The width of the program's own window, without the frame.
client_width() { xwininfo -id "$play" | awk '/Width:/ { print $2 }'; }
on_screen() {
  read -r x y w h < <(frame)
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ]
}
# Waits until the window lies on the screen and its frame has stopped changing.
settled() {
  local before
  before=$(frame)
  on_screen && [ "$(frame)" = "$before" ]
}
expect_on_screen() {
  for _ in $(seq 100); do settled && { echo "$1: frame $(frame | tr ' ' ,)"; return 0; }; sleep 0.1; done
  fail "$1: the window is not on the screen: frame $(frame | tr ' ' ,) on ${screen_w}x$screen_h"
}

# The plate over the paused field shows its whole text.
expect_plate_whole() {
  local line
  paused_shown() { shows lblPaused "PAUSED — press Pause to continue"; }
  until_true paused_shown
  line=$(status | awk -F'\t' '$1 == "control" && $2 == "lblPaused"')
  case " $(cut -f6 <<<"$line") " in *" cut "*) fail "$1: the pause plate is cut: $line" ;; esac
  echo "$1: pause plate $(cut -f5 <<<"$line")"
}
# The field's picture reaches the right and bottom edges of its box on the screen: no strip of
# the bare back colour where a background stops short of a field the layout reshaped.
expect_field_covered() {
  local box wx wy x0 y0 w h
  box=$(status | awk -F'\t' '$1 == "control" && $2 == "picFore" { print $5 }')
  [ -n "$box" ] || fail "$1: the field is not shown"
  read -r wx wy < <(xwininfo -id "$play" | awk '/Absolute upper-left X/ { x = $4 }
    /Absolute upper-left Y/ { y = $4 } END { print x, y }')
  IFS=, read -r x0 y0 w h <<<"$box"
  read -r x0 y0 w h < <(awk -v k="$ui_scale" -v x="$x0" -v y="$y0" -v w="$w" -v h="$h" \
    -v wx="$wx" -v wy="$wy" 'BEGIN { print wx + int(x * k), wy + int(y * k), int(w * k), int(h * k) }')
  import -window root "$work/shot.png"
  black() { convert "$work/shot.png" -crop "$1" +repage txt:- | grep -c '#000000' || true; }
  local right bottom
  right=$(black "1x$((h - 8))+$((x0 + w - 3))+$((y0 + 4))")
  bottom=$(black "$((w - 8))x1+$((x0 + 4))+$((y0 + h - 3))")
  [ "$right" -le $((h / 4)) ] && [ "$bottom" -le $((w / 4)) ] ||
    fail "$1: the field is bare at its edge: $right of $h black on the right, $bottom of $w at the bottom"
}
start_and_pause() {
  click_control "$play" cmdStart
  running() { shows cmdPause "*" enabled; }
  until_true running
  for look in 1 2 3 4 5; do expect_field_whole "$1, running, look $look"; done
  expect_field_covered "$1, running"
  xdotool windowactivate --sync "$play" 2>/dev/null || fail "the window cannot be activated"
  xdotool key Pause
  expect_plate_whole "$1"
  expect_field_whole "$1, paused"
}

# The first start, every stored zoom, on each screen.
for screen in 800x600 1920x1080 1920x1080@1.5 1920x1080@2; do
  scale=1
  [ "${screen#*@}" != "$screen" ] && scale=${screen#*@}
  screen_of "${screen%@*}"
  ui_scale=$scale
  for zoom in 100 150 200 300 0; do
    settings "$zoom"
    start_game QT_SCALE_FACTOR="$scale"
    expect_on_screen "${screen%@*} scale $scale zoom $zoom"
    # A game at every zoom on the big screen, at the plain one on the small screen and at the
    # plain one and fitted when scaled.
    if [ "$screen" = 1920x1080 ] || [ "$zoom" = 100 ] || { [ "$scale" != 1 ] && [ "$zoom" = 0 ]; }; then
      start_and_pause "$screen zoom $zoom"
    fi
  done
done
ui_scale=1

# Zoom 300 % chosen in the options with the window near the corner: it grows back onto the screen.
screen_of 1920x1080
settings 100
start_game
expect_on_screen "before the zoom"
narrow=$(client_width)
xdotool windowmove "$play" 1100 500
moved() { read -r x _ < <(frame); [ "$x" -ge 1000 ]; }
until_true moved
xdotool windowactivate "$play"
xdotool key alt+o g
options=""
dialog() { options=$(xdotool search --onlyvisible --name "^Options$" 2>/dev/null | head -1) && [ -n "$options" ]; }
until_true dialog
xdotool windowactivate "$options"
xdotool key alt+z End
click_control "$options" cmdOK
grown() { [ "$(client_width)" -gt $((narrow * 3 / 2)) ]; }
until_true grown
expect_on_screen "1920x1080 zoom 300 chosen"

# Full screen, paused: the plate is whole too.
start_and_pause "zoom 300 chosen"
read -r x0 y0 w0 h0 < <(frame)
xdotool key F11
full() { window_shows Zorbleflux fullscreen; }
until_true full
expect_plate_whole "full screen"
expect_field_whole "full screen, paused"
expect_field_covered "full screen, paused"

# Leaving full screen: the window is back where and as large as it was (give or take the
# window manager's border), the field whole, and a menu opens under its title.
xdotool windowactivate --sync "$play" 2>/dev/null || fail "the full-screen window cannot be activated"
xdotool key F11
# Its place is judged below, give or take the border the window manager puts back (a window as
# tall as the screen may then stand a pixel beyond its edge).
unmoved() {
  local before
  before=$(frame)
  [ "$(frame)" = "$before" ]
}
normal() { ! window_shows Zorbleflux fullscreen && unmoved; }
until_true normal
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }
back_as_before() {
  read -r x y w h < <(frame)
  near "$x" "$x0" && near "$y" "$y0" && near "$w" "$w0" && near "$h" "$h0"
}
until_true back_as_before
echo "left full screen: frame $(frame | tr ' ' ,)"
expect_field_whole "after full screen"
expect_field_covered "after full screen"
xdotool key alt+m
menu_under_title() {
  status >"$work/seen.txt"
  awk -F'\t' '$1 == "window" && $2 == "Zorbleflux" { split($3, w, ",") }
    $1 == "window" && $2 == "" { split($3, m, ",") }
    END { exit !(m[1] != "" && m[1] - w[1] >= 0 && m[1] - w[1] < 40 && m[2] - w[2] >= 0 && m[2] - w[2] < 80) }' \
    "$work/seen.txt"
}
until_true menu_under_title
xdotool key Escape

# A reload after a set-up stored by an earlier game keeps what the panel shows.
settings 100
start_game
custom_shown() { shows fraCustomGame "Custom Game:"; }
until_true custom_shown
click_control "$play" txtUPDDiff
# Tab takes the typed number (Return would also start a game from the panel).
xdotool key ctrl+a 9 Tab
nine() { shows lblUPDDiff 9; }
until_true nine
sed -i 's/Name,Bloblet/Name,Bloblette/' "$work/Zorbleflux/data/enemy.txt"
reloaded() { text_of lblReloadStatus | grep -q '^Reloaded enemy.txt'; }
until_true reloaded
shows lblUPDDiff 9 || fail "the reload put back the stored difficulty: $(text_of lblUPDDiff)"
custom_shown || fail "the reload put back the stored game type"
echo "the window stays on every screen, the pause plate is whole, a reload keeps the panel"

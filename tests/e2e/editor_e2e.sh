#!/usr/bin/env bash
# The MOD editor in the real window, as an author uses it: open a copy of the bundled MOD, give
# an enemy a speed that warns and see the warning on its cell and in the count of problems,
# undo, give it a usual speed, play it with F5 and see the enemies move, come back with Escape
# on the same cell, save, and find exactly that one value changed in the file.
# Usage: editor_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
[ -n "${EDITOR_E2E_TRACE:-}" ] && set -x
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"

"$game" --install "$(dirname "$game")/Zorbleflux" >"$work/install.log" 2>&1 ||
  fail "the copy could not be made: $(cat "$work/install.log")"
copy="$XDG_DATA_HOME/Zimbrool/Zorbleflux-2"
[ -f "$copy/data/enemy.txt" ] || fail "no copy in $copy"
# Not a first run of the copy: the welcome page would sit over the main window.
mkdir -p "$(dirname "$ini")"
printf '[Zorbleflux (2)-Misc]\nFirstRun=1.0\n' >"$ini"

with_window_manager
"$game" --edit "Zorbleflux (2)" >"$work/out.log" 2>&1 &
pid=$!
editor=$(window_named "^Zimbrool editor - Zorbleflux \\(2\\)")
focus "$editor"
until_true shows lblIssues "No problems"

# enemy.txt, second in the list; its table takes the keys, on the first row's name.
xdotool key --window "$editor" Down
until_true shows lstFiles "data/enemy.txt"
for _ in $(seq 10); do
  shows tblFile '*' focus && break
  xdotool key --window "$editor" Tab
done
until_true shows tblFile "Bloblet" focus
xdotool key --window "$editor" Right Right # name, health, speed
until_true shows tblFile "1" focus

# A speed that runs backwards: a warning on the cell and in the count.
set_speed() {
  xdotool key --window "$editor" F2 ctrl+a
  xdotool type --window "$editor" -- "$1"
  xdotool key --window "$editor" Return
}
set_speed -5
until_true shows tblFile "-5" marked
until_true shows lblIssues "0 errors, 1 warning"
import -window root "$work/warned.png"

xdotool key --window "$editor" ctrl+z
until_true shows tblFile "1"
until_true shows lblIssues "No problems"
set_speed 2
until_true shows tblFile "2"
until_true shows lblIssues "No problems"

# F5: the edited data plays in the main window; two looks at the field differ.
xdotool key --window "$editor" F5
play=$(window_named "^Zorbleflux \\(2\\)$")
until_true window_shows "Zorbleflux (2)" active
until_true shows picFore "*"
field() { import -window "$play" -crop 600x300+180+100 +repage "$work/$1.png"; }
moved() {
  field a
  sleep 0.3
  field b
  [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" != 0 ]
}
until_true moved
xdotool key --window "$play" Escape
editor_active() {
  status | awk -F'\t' '$1 == "window" && index($2, "Zimbrool editor") == 1 && $4 ~ /active/ { found = 1 }
    END { exit !found }'
}
until_true editor_active
until_true shows tblFile "2" focus

# Saved, the file differs from the bundled one in that one value's byte alone.
xdotool key --window "$editor" ctrl+s
saved() { ! cmp -s "$copy/data/enemy.txt" "$(dirname "$game")/Zorbleflux/data/enemy.txt"; }
until_true saved
bundled="$(dirname "$game")/Zorbleflux/data/enemy.txt"
changed=$({ cmp -l "$copy/data/enemy.txt" "$bundled" || true; } | wc -l)
[ "$changed" = 1 ] || fail "the save changed $changed bytes, not one"
lines=$(diff "$bundled" "$copy/data/enemy.txt" || true)
[ "$(grep -c '^[<>]' <<<"$lines")" = 2 ] && grep -q $'^> Speed,2\r$' <<<"$lines" ||
  fail "the one changed line is not the speed: $lines"
echo "editor journey: warned, undone, played, saved one value"

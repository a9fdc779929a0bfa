#!/usr/bin/env bash
# A MOD travels: an author packs a bundled MOD with --pack, a player installs the zip with
# --install, the selector shows it and Run MOD opens it in the real window. Then an author
# starts a MOD with --new-mod, checks it clean, opens it from the selector and sees a saved
# data file read again.
# Usage: travel_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$work/data"

"$game" --pack Zorbleflux -o "$work/shared.zip" >"$work/pack.log" 2>&1 ||
  fail "--pack failed: $(cat "$work/pack.log")"
"$game" --install "$work/shared.zip" >"$work/install.log" 2>&1 ||
  fail "--install failed: $(cat "$work/install.log")"
grep -q '^Installed "Zorbleflux (2)" in ' "$work/install.log" ||
  fail "--install said: $(cat "$work/install.log")"
cmp -s "$(dirname "$game")/Zorbleflux/data/enemy.txt" \
  "$XDG_DATA_HOME/Zimbrool/Zorbleflux-2/data/enemy.txt" || fail "the installed copy differs"

# The selector starts on the third MOD, the one just installed.
mkdir -p "$(dirname "$ini")"
printf '[Mods]\nLastMod=2\n' >"$ini"
with_window_manager
"$game" >"$work/out.log" 2>&1 &
pid=$!
selector=$(window_named "Zimbrool MOD Selector")
timeout 20 xdotool windowactivate --sync "$selector" || fail "the selector takes no focus"
import -window "$selector" "$work/selector.png"
xdotool key --window "$selector" Return
play=$(window_named "^Zorbleflux \(2\)$")
[ -n "$play" ] || fail "Run MOD did not open the installed MOD"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid" 2>/dev/null || true

"$game" --new-mod Starfall >"$work/new.log" 2>&1 || fail "--new-mod failed: $(cat "$work/new.log")"
grep -q '^Made the new MOD "Starfall" in ' "$work/new.log" || fail "--new-mod said: $(cat "$work/new.log")"
"$game" --check Starfall >"$work/check.log" 2>&1 || fail "--check failed: $(cat "$work/check.log")"
[ "$(cat "$work/check.log")" = "1 MOD checked: no errors" ] ||
  fail "the new MOD does not check clean: $(cat "$work/check.log")"
if "$game" --new-mod Starfall >"$work/again.log" 2>&1; then
  fail "a name already taken made a second MOD"
fi
grep -q 'already there' "$work/again.log" || fail "a taken name said: $(cat "$work/again.log")"

# The Return sent to the first program can stay down in the server once its window is gone,
# and repeat into the next one.
xdotool keyup Return
# The selector on the fourth MOD, the new one; its welcome page seen already.
printf '[Mods]\nLastMod=3\n\n[Starfall-Misc]\nFirstRun=1.0\n' >"$ini"
"$game" >"$work/out2.log" 2>&1 &
pid=$!
selector=$(window_named "Zimbrool MOD Selector")
timeout 20 xdotool windowactivate --sync "$selector" || fail "the selector takes no focus"
until_true shows lblName Starfall
xdotool key --window "$selector" Return
window_named "^Starfall$" >/dev/null
until_true shows cmdStart "&START!"
enemies="$XDG_DATA_HOME/Zimbrool/Starfall/data/enemy.txt"
sed -i 's/^\(Name [^,]*\),Imp$/\1,Goblin/' "$enemies"
grep -q ',Goblin$' "$enemies" || fail "the enemy's name row is not in enemy.txt"
until_true shows lblReloadStatus "Reloaded enemy.txt"
echo "packed, installed, listed and run; a new MOD made, checked, opened and reloaded"

#!/usr/bin/env bash
# Listens to the real program through SDL's file-writing sound driver, with the music off:
# the start panel is silent, and a cast is heard.
# Usage: sound_e2e.sh path/to/zimbrool
source "$(dirname "$0")/common.sh"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"

mkdir -p "$(dirname "$ini")"
printf '[Zorbleflux-Misc]\nFirstRun=1.0\n\n[Zorbleflux-Options]\nPlayMusic=False\n' > "$ini"

size() { stat -c %s "$work/out.raw" 2>/dev/null || echo 0; }
# Non-zero bytes of the output from byte $1 on.
sound_from() { tail -c +"$(($1 + 1))" "$work/out.raw" | tr -d '\0' | wc -c; }

"$game" >"$work/out.log" 2>&1 &
pid=$!

selector=$(window_named "Zimbrool MOD Selector")
click "$selector" 156 80                      # Run MOD
play=$(window_named "^Zorbleflux$")
focus "$play"
# The start panel, over a second of output (44100 frames of 32-bit float stereo).
second_written() { [ "$(size)" -gt 352800 ]; }
until_true second_written
panel=$(size)
[ "$(sound_from 0)" -eq 0 ] || fail "the start panel is not silent"

click "$play" 423 121                          # Custom Game
click "$play" 473 198                          # first enemy type
click "$play" 716 444                          # start button
until_true shows cmdPause "Pause Game" enabled
focus "$play"
before=$(size)
xdotool key space                              # cast on release
heard() { [ "$(sound_from "$before")" -gt 0 ]; }
until_true heard
heard=$(sound_from "$before")
echo "start panel silent over $panel bytes; $heard non-zero bytes after the cast"

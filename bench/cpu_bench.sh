#!/usr/bin/env bash
# What the real program costs the machine: CPU time from /proc/PID/stat (user + system, every
# thread) while the start panel waits and while a Normal scheme game of Zorbleflux is played
# for a fixed time with a fixed input script, with the music off and on. Run by hand under a
# display, or it starts Xvfb; the sound goes to SDL's dummy driver unless SDL_AUDIODRIVER says.
# Usage: bench/cpu_bench.sh [program=build/bin/zimbrool] [game seconds=30] [idle seconds=20]
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/bin/zimbrool}")"
play_seconds="${2:-30}"
idle_seconds="${3:-20}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$game" "$play_seconds" "$idle_seconds"
fi
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
ini="$XDG_CONFIG_HOME/Zimbrool/Zimbrool.ini"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
hz="$(getconf CLK_TCK)"

# Clock ticks of user and system time the program has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
now() { date +%s.%N; }
# Runs a command while measuring; prints the share of one core the program used meanwhile.
measure() {
  local t0 c0 t1 c1
  t0=$(now); c0=$(cpu_ticks)
  "$@"
  t1=$(now); c1=$(cpu_ticks)
  awk -v c="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%.2f %% of a core (%.2f s CPU over %.1f s)\n", 100 * c / hz / (t1 - t0), c / hz, t1 - t0 }'
}

# The same input each run: walk left and right across the field, casting on the way.
play_script() {
  local end=$(($(date +%s) + play_seconds))
  while [ "$(date +%s)" -lt "$end" ]; do
    for dir in Left Right; do
      xdotool keydown "$dir"; sleep 0.6; xdotool keyup "$dir"
      for _ in 1 2 3; do xdotool key space; sleep 0.15; done
    done
  done
}

# $1: True or False for the music.
run_case() {
  mkdir -p "$(dirname "$ini")"
  printf '[Zorbleflux-Misc]\nFirstRun=1.0\n\n[Zorbleflux-Options]\nPlayMusic=%s\n' "$1" >"$ini"
  "$game" --mod Zorbleflux >"$work/out.log" 2>&1 &
  pid=$!
  local play
  play=$(xdotool search --sync --onlyvisible --name "^Zorbleflux$" | head -1)
  sleep 3 # the start-up's own work settles
  echo "music $1, start panel idle ${idle_seconds} s: $(measure sleep "$idle_seconds")"
  xdotool windowfocus --sync "$play"
  xdotool mousemove --window "$play" 240 232 click 1 # Normal.zfs, third in the scheme list
  xdotool mousemove --window "$play" 716 444 click 1 # start button
  sleep 1
  xdotool windowfocus --sync "$play"
  echo "music $1, Normal game ${play_seconds} s: $(measure play_script)"
  import -window "$play" "$work/end-$1.png"
  if [ -n "${CPU_BENCH_SHOTS:-}" ]; then cp "$work/end-$1.png" "$CPU_BENCH_SHOTS/"; fi
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
run_case False
run_case True
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

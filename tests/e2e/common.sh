# What every end-to-end script starts with; sourced with the script's own arguments, the first
# being the path of the program. Gives: $game, a real X display (Xvfb when none is set), the
# scratch folder $work with the settings under it, $pid of the program (killed at the end),
# fail, until_true and click.
set -euo pipefail
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
unset QT_QPA_PLATFORM
work="$(mktemp -d)"
export XDG_CONFIG_HOME="$work/config"
ini="$XDG_CONFIG_HOME/Zimbrool/Zimbrool.ini"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until a command succeeds, up to 20 s.
until_true() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  fail "timed out waiting for: $*"
}

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# What every end-to-end script starts with; sourced with the script's own arguments, the first
# being the path of the program. Gives: $game, a real X display (Xvfb when none is set), the
# scratch folder $work with the settings under it, $pid of the program (killed at the end),
# fail, until_true and click; with_window_manager, and status and shows to read what the
# program's windows show (expect_field_whole: no earlier frame left on the field).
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
wm=""
# Every step may find its process gone already; none may stop the rest. The program is waited
# for: the next journey on the same display must not find this one's window still shown.
cleanup() {
  [ -z "$pid" ] || { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; } || true
  [ -z "$wm" ] || { kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  # What the program showed last, when a status was read.
  [ -s "$work/seen.txt" ] && sed 's/^/  /' "$work/seen.txt" >&2
  exit 1
}

# Waits until a command succeeds, up to 20 s.
until_true() {
  for _ in $(seq 200); do "$@" && return 0; sleep 0.1; done
  fail "timed out waiting for: $*"
}

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The X id of the first shown window whose title matches, once one is shown (up to 20 s).
window_named() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window titled $1 was shown"
}
# Gives that window the keyboard, or fails when it never takes it (up to 10 s).
focus() { timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 never took the focus"; }

# A window manager on the display, so that focus, placement and full screen behave as on a
# desktop. One already running is kept; one started here ends with the script.
window_manager_runs() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') &&
    xprop -id "$check" >/dev/null 2>&1
}
# A window manager that dies while starting (seen on a loaded machine) is started again.
with_window_manager() {
  window_manager_runs && return 0
  for _ in 1 2 3; do
    evilwm -fn fixed >/dev/null 2>>"$work/wm.log" &
    wm=$!
    for _ in $(seq 200); do
      window_manager_runs && return 0
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.1
    done
    kill "$wm" 2>/dev/null || true
  done
  cat "$work/wm.log" >&2 2>/dev/null || true
  fail "no window manager comes up"
}

# What the program's windows show, as the program writes it on SIGUSR1 (ui/status_dump.h):
# "window", title, frame, states; "control", object name, class, text, place, states;
# tab-separated.
export ZIMBROOL_STATUS_FILE="$work/status.txt"
# The program ending is fatal: the script stops with its output.
status() {
  rm -f "$ZIMBROOL_STATUS_FILE"
  if ! kill -USR1 "$pid" 2>/dev/null; then
    cat "$work"/*.log >&2 2>/dev/null
    fail "the program is gone"
  fi
  for _ in $(seq 50); do
    [ -s "$ZIMBROOL_STATUS_FILE" ] && { cat "$ZIMBROOL_STATUS_FILE"; return 0; }
    sleep 0.1
  done
  fail "the program wrote no status"
}
# Succeeds when a shown control of that object name has that text ("*": any) and, if given,
# that state among its states (enabled, disabled, focus, default, cut).
shows() {
  status >"$work/seen.txt"
  awk -F'\t' -v n="$1" -v t="$2" -v st="${3:-}" '
    $1 == "control" && $2 == n && (t == "*" || $4 == t) && (st == "" || (" " $6 " ") ~ (" " st " ")) { found = 1 }
    END { exit !found }' "$work/seen.txt"
}
# Succeeds when no control of that object name is shown.
hides() {
  status >"$work/seen.txt"
  ! awk -F'\t' -v n="$1" '$1 == "control" && $2 == n { found = 1 } END { exit !found }' "$work/seen.txt"
}
# The text of the shown control of that object name.
text_of() {
  status >"$work/seen.txt"
  awk -F'\t' -v n="$1" '$1 == "control" && $2 == n { print $4; exit }' "$work/seen.txt"
}
# Succeeds when a shown window has that title and, if given, that state (active, minimized,
# fullscreen).
window_shows() {
  status >"$work/seen.txt"
  awk -F'\t' -v t="$1" -v st="${2:-}" '
    $1 == "window" && $2 == t && (st == "" || (" " $4 " ") ~ (" " st " ")) { found = 1 }
    END { exit !found }' "$work/seen.txt"
}
# The program's QT_SCALE_FACTOR: the status gives places in the window's own pixels, X in the
# screen's.
ui_scale=1
# Clicks the middle of the shown control of that object name, in the window of that X id.
click_control() {
  local box
  status >"$work/seen.txt"
  box=$(awk -F'\t' -v n="$2" '$1 == "control" && $2 == n { print $5; exit }' "$work/seen.txt")
  [ -n "$box" ] || fail "no control $2 is shown"
  IFS=, read -r x y w h <<<"$box"
  read -r x y < <(awk -v k="$ui_scale" -v x=$((x + w / 2)) -v y=$((y + h / 2)) \
    'BEGIN { print int(x * k), int(y * k) }')
  click "$1" "$x" "$y"
}
# The field in the window is what painting it whole gives: a frame repainted in parts leaves
# nothing of an earlier one behind.
expect_field_whole() {
  local line
  line=$(status | awk -F'\t' '$1 == "control" && $2 == "picFore"')
  [ -n "$line" ] || fail "$1: the field is not shown"
  case " $(cut -f6 <<<"$line") " in *" stale "*) fail "$1: the field shows part of an earlier frame" ;; esac
}

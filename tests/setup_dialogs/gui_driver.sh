# shellcheck shell=bash
# Helpers of the GUI tests: find windows, click at dialog-unit places, type, photograph.
# Sourced; needs xdotool and ImageMagick's import, and a display (xvfb-run). The sourcing script
# sets `shots`, the folder for the screenshots; the helpers set `window` and `status`.
# shellcheck disable=SC2034,SC2154  # variables shared with the sourcing script

if ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  echo "xdotool or import (ImageMagick) missing: run scripts/install-deps" >&2
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# wait_window NAME [SECONDS]: the id of the visible window whose name matches NAME (a regular
# expression), in $window; false when none shows in time.
wait_window() {
  local tries=$(( ${2:-10} * 10 ))
  window=""
  for ((try = 0; try < tries; ++try)); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
    [[ -n $window ]] && return 0
    sleep 0.1
  done
  return 1
}

# window_gone ID [SECONDS]: true once no visible window has that id.
window_gone() {
  local tries=$(( ${2:-10} * 10 ))
  for ((try = 0; try < tries; ++try)); do
    xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}

# click_units ID X Y [PANEL_Y]: a click at dialog units (X, Y) of a panel placed PANEL_Y pixels
# down in window ID (0 for the window's own controls).
click_units() {
  local id=$1 x=$2 y=$3 panel_y=${4:-0}
  eval "$(xdotool getwindowgeometry --shell "$id")"
  local px py
  px=$(awk -v a="$X" -v u="$x" 'BEGIN { printf "%d", a + u * 1.5 + 0.5 }')
  py=$(awk -v a="$Y" -v o="$panel_y" -v u="$y" 'BEGIN { printf "%d", a + o + u * 1.625 + 0.5 }')
  xdotool mousemove --sync "$px" "$py" click 1
  sleep 0.3
}

# press ID KEYS...: keys to window ID. Without a window manager the focus follows the pointer, so
# the pointer goes into the window first.
press() {
  local id=$1
  shift
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove --sync $((X + 4)) $((Y + 4))
  xdotool windowfocus "$id" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

type_text() {
  xdotool type --delay 5 "$1"
  sleep 0.2
}

# shot NAME: the whole screen as $shots/NAME.png.
shot() {
  sleep 0.4
  import -window root "$shots/$1.png" || fail "no screenshot $1"
}

# still_running PID NAME: the process PID has not ended.
still_running() {
  sleep 1
  kill -0 "$1" 2>/dev/null || fail "$2: the program ended"
}

# ended_within PID SECONDS: waits for the process; its exit status in $status.
ended_within() {
  local pid=$1 tries=$(( $2 * 10 ))
  for ((try = 0; try < tries; ++try)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      return 0
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=-1
  return 1
}

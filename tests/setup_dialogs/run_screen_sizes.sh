#!/usr/bin/env bash
# The installer's panels on a 1920x1080 screen at the plain scale and at twice it (a HiDPI
# desktop), photographed into SHOTS; the window must take twice the pixels and fit the screen.
# Runs under its own xvfb-run (the caller's screen is smaller).
#   run_screen_sizes.sh DEMO SHOTS
set -u
demo=$1
shots=$2
# shellcheck source=tests/setup_dialogs/gui_driver.sh disable=SC2154  # window, status, failures
source "$(dirname "$0")/gui_driver.sh"
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/tw-screens-XXXXXX")
trap 'rm -rf "$work"' EXIT
for scale in 1 2; do
  for scenario in "yes_no" "options 1" "path $work"; do
    # shellcheck disable=SC2086  # the scenario's words
    TW_DIALOG_SCALE=$scale "$demo" $scenario >"$work/out" 2>&1 &
    pid=$!
    if wait_window '^(Tumbleweave Setup|Choose Options)$' 10; then
      eval "$(xdotool getwindowgeometry --shell "$window")"
      (( WIDTH == 393 * scale && HEIGHT >= 383 * scale && HEIGHT <= 384 * scale )) ||
        fail "scale $scale: the window is ${WIDTH}x$HEIGHT"
      (( X >= 0 && Y >= 0 && X + WIDTH <= 1920 && Y + HEIGHT <= 1080 )) || fail "scale $scale: off the screen"
      shot "screen_1920x1080_scale_${scale}_${scenario%% *}"
    else
      fail "scale $scale, $scenario: no window"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
done
(( failures == 0 ))

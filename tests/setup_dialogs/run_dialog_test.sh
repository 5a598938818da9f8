#!/usr/bin/env bash
# The installer's main dialog and panels driven with clicks and keys under Xvfb, with a scripted
# installer thread (setup_dialog_demo), photographed into SHOTS for review.
#   run_dialog_test.sh DEMO SHOTS
set -u
demo=$1
shots=$2
# shellcheck source=tests/setup_dialogs/gui_driver.sh disable=SC2154  # window, status, failures
source "$(dirname "$0")/gui_driver.sh"
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/tw-dialogs-XXXXXX")
trap 'rm -rf "$work"' EXIT
main_name='^(Velvetcrane Installer|Tumbleweave Setup|Choose Options)$'

# start SCENARIO [ARGUMENT]: the demo in $work/run, its id in $pid, its main window in $main.
start() {
  (cd "$work/run" && exec "$demo" "$@" >"$work/out" 2>"$work/err") &
  pid=$!
  wait_window "$main_name" || fail "$1: no main window"
  main=$window
  sleep 1  # for the request's panel
}

expect_output() {
  grep -qxF "$1" "$work/out" || fail "expected '$1', got: $(tr '\n' '|' <"$work/out") $(cat "$work/err")"
}

quit_with_yes() {
  click_units "$main" 233 222
  wait_window '^VelvetcraneInstaller$' || { fail "$1: no quit question"; return; }
  press "$window" Return
  ended_within "$pid" 10 || fail "$1: not ended 10 s after Yes to the quit question"
}

mkdir -p "$work/run"

# The main dialog with its built-in picture; Enter does not close it; No to the question keeps it.
start idle
shot main_built_in_picture
press "$main" Return
still_running "$pid" "Enter in the main dialog"
click_units "$main" 233 222
if wait_window '^VelvetcraneInstaller$'; then
  shot quit_question
  press "$window" Escape  # the box's first button, No
  still_running "$pid" "No to the quit question"
fi
quit_with_yes idle
[[ $status -eq 255 ]] || fail "quit by the user: exit status $status, not 255"
expect_output closed

# bgr.bmp in the starting folder replaces the picture; so does Show_Picture's Set_Background.
convert -size 360x300 gradient:'#2a6'-'#fd3' -fill '#123' -draw 'circle 180,150 180,60' BMP3:"$work/run/bgr.bmp"
start idle
shot main_bgr_bmp
quit_with_yes bgr
rm "$work/run/bgr.bmp"
convert -size 240x185 plasma:fractal -seed 7 BMP3:"$work/picture.bmp" 2>/dev/null ||
  convert -size 240x185 xc:'#a35' BMP3:"$work/picture.bmp"
start background "$work/picture.bmp"
shot main_set_background
quit_with_yes background
printf 'not a bitmap' >"$work/broken.bmp"
start background "$work/broken.bmp"
shot main_broken_background
quit_with_yes broken_background

# Show text: OK closes the panel and only then does the installer go on.
start show_text
shot panel_129_show_text
click_units "$main" 136 57 165
ended_within "$pid" 5 || fail "show_text: still running after OK"
expect_output "Show_Message = closed"

# Yes/no: the No button, then Enter for the default button, Yes.
start yes_no
shot panel_131_yes_no
click_units "$main" 163 49 165
ended_within "$pid" 5 || fail "yes_no: still running after No"
expect_output "Ask_Question = no"
start yes_no
press "$main" Return
ended_within "$pid" 5 || fail "yes_no: still running after Enter"
expect_output "Ask_Question = yes"

# Language list: the first entry is selected; the second chosen with Down; Cancel gives -12.
start language
shot panel_132_language
click_units "$main" 60 38 155
press "$main" Down
click_units "$main" 37 100 155
ended_within "$pid" 5 || fail "language: still running after OK"
expect_output "Select_Language = 1"
start language
click_units "$main" 220 100 155
ended_within "$pid" 5 || fail "language: still running after Cancel"
expect_output "Select_Language = -12"

# Path: "." has no drive, so the Error_2 box shows at once; a typed folder is checked when the
# field is left; OK takes it.
start path .
# The main window takes the request's title first, so the window with the old caption is the box.
wait_window '^Tumbleweave Setup$' 5 && main=$window
if wait_window '^Velvetcrane Installer$' 5; then
  shot path_error_box
  press "$window" Return
fi
shot panel_133_path
click_units "$main" 100 39 165
press "$main" ctrl+a
type_text "$work/target"
press "$main" Tab
shot panel_133_path_checked
click_units "$main" 229 13 165
ended_within "$pid" 5 || fail "path: still running after OK"
expect_output "Ask_Install_Path = $work/target"

# The folder browser starts in the offered folder: taking it as it opens gives that folder.
mkdir -p "$work/offered/inside folder"
start path "$work/offered"
click_units "$main" 240 39 165
if wait_window '^Choose Directory$' 5; then
  shot folder_browser
  press "$window" Return
  window_gone "$window" 5 || fail "the folder browser stays open"
fi
click_units "$main" 229 13 165
ended_within "$pid" 5 || fail "browse: still running after OK"
expect_output "Ask_Install_Path = $work/offered"

# A request for a dialog without a template shows the unknown-id message and nothing else.
start unknown
if wait_window '^Error:$' 5; then
  shot unknown_dialog_id
  press "$window" Return
else
  fail "no message for dialog 999"
fi
still_running "$pid" "unknown dialog id"
quit_with_yes unknown

# Options in each state: what shows, and what OK hands back.
declare -A chosen=([0]="1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" [1]="1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"
                   [2]="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" [3]="1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"
                   [5]="1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0" [99]="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")
for state in 0 1 2 3 5 99; do
  start options "$state"
  shot "panel_148_options_state_$state"
  # A click on record 1's box ticks it where it may be changed; 2 and 3 are fixed, 99 hidden.
  [[ $state == 0 || $state == 5 ]] && click_units "$main" 12 28 165
  click_units "$main" 215 29 165
  ended_within "$pid" 5 || fail "options $state: still running after OK"
  expect_output "Ask_Options = ${chosen[$state]}"
done

# Both progress panels part of the way through.
start mfs
shot panel_135_archive_progress
quit_with_yes mfs
start init
shot panel_143_init_progress
quit_with_yes init

# Quit in the middle of a long unpacking: the thread stops at its next progress call.
start long_unpack
began=$(date +%s)
quit_with_yes long_unpack
took=$(( $(date +%s) - began ))
(( took <= 10 )) || fail "long unpack: took $took s to end"
expect_output closed
grep -qx ended "$work/out" && fail "long unpack: the script ran to its end after Quit"

# A full-HD screen, plain and HiDPI.
bash "$(dirname "$0")/with_xvfb.sh" 1920x1080 bash "$(dirname "$0")/run_screen_sizes.sh" "$demo" "$shots" ||
  fail "the dialogs on a 1920x1080 screen"

echo "screenshots in $shots"
(( failures == 0 )) || { echo "$failures failures" >&2; exit 1; }
echo "all dialog checks passed"

#!/usr/bin/env bash
# The game's real setup package through its dialogs under Xvfb, in a throw-away home: every panel
# answered with clicks, then the game removed by starting its uninstall entry's Exec line in the
# entry's folder and pressing the uninstaller's buttons. Also the uninstaller's other states: the
# log missing (the Finnish box, then "Program was not found."), and Cancel.
#   run_package_dialogs.sh PACKAGE SHOTS
set -u
package=$1
shots=$2
# shellcheck source=tests/setup_dialogs/gui_driver.sh disable=SC2154  # window, status, failures
source "$(dirname "$0")/gui_driver.sh"
mkdir -p "$shots"
root=$(mktemp -d "${TMPDIR:-/tmp}/tw-package-dialogs-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_CACHE_HOME=$root/cache
export TMPDIR=$root/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR" "$root/download"
install_folder=$HOME/Games/Tumbleweave
uninstall_entry="$XDG_DATA_HOME/applications/Tumbleweave/Uninstall Tumbleweave.desktop"
entry_value() { sed -n "s/^$2=//p" "$1"; }

# ---- install: welcome question, folder, unpacking, closing message
cp "$package" "$root/download/tumbleweave-setup"
(cd "$root/download" && exec ./tumbleweave-setup >"$root/setup.out" 2>"$root/setup.err") &
pid=$!
wait_window '^Tumbleweave Setup$' 20 || fail "no welcome panel"
main=$window
shot install_1_welcome
click_units "$main" 107 49 165  # Install (the yes button)
sleep 0.5
shot install_2_folder
click_units "$main" 229 13 165  # Next (the path panel's OK)
# The unpacking panel, caught while it runs.
for ((try = 0; try < 50; ++try)); do
  [[ -d $install_folder/GAMEGFX ]] && break
  sleep 0.05
done
shot install_3_unpacking
for ((try = 0; try < 200; ++try)); do
  [[ -f $install_folder/Installed.hid ]] && break
  sleep 0.1
done
sleep 1
shot install_4_finished
click_units "$main" 136 57 165  # Finish
ended_within "$pid" 20 || fail "setup still running after Finish"
[[ $status -eq 0 ]] || fail "setup exit status $status: $(cat "$root/setup.err")"
for made in "$install_folder/tumbleweave" "$install_folder/Uninstall" "$install_folder/Installed.hid" "$uninstall_entry"; do
  [[ -e $made ]] || fail "setup did not make $made"
done
for entry in "$uninstall_entry" "$XDG_DATA_HOME/applications/Tumbleweave/Tumbleweave.desktop"; do
  [[ -f $entry ]] || continue
  [[ -n $(entry_value "$entry" Icon) && -f $(entry_value "$entry" Icon) ]] || fail "$entry has no icon"
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $report"
done
(( failures == 0 )) || { cat "$root/setup.out" "$root/setup.err"; exit 1; }

# Uninstall removes its own file too; a copy serves the case without a log below.
cp "$install_folder/Uninstall" "$root/Uninstall"

# ---- uninstall from the entry: its Exec line, word by word, in its Path
start_uninstall() {  # the entry's program and arguments, started in $FOLDER
  local -a words
  # The entry's quoting is the shell's double quotes for these words.
  eval "words=($(entry_value "$uninstall_entry" Exec))"
  (cd "$FOLDER" && exec "${words[@]}" >"$root/uninstall.out" 2>"$root/uninstall.err") &
  pid=$!
}
FOLDER=$(entry_value "$uninstall_entry" Path)
grep -q '^Terminal=false$' "$uninstall_entry" || fail "the uninstall entry wants a terminal"
start_uninstall
wait_window '^Uninstall Tumbleweave$' 10 || fail "no uninstall dialog: $(cat "$root/uninstall.out" "$root/uninstall.err" "$root/setup2.out" 2>&1 | head -20)"
dialog=$window
shot uninstall_1_asking
click_units "$dialog" 68 83  # the first button, OK
sleep 1
shot uninstall_2_done
[[ -e $install_folder/tumbleweave ]] && fail "the game is still there after OK"
[[ -e $uninstall_entry ]] && fail "the uninstall entry is still there"
click_units "$dialog" 330 83  # the second button, now "OK", ends
ended_within "$pid" 10 || fail "Uninstall still running after the second OK"
[[ $status -eq 0 ]] || fail "Uninstall exit status $status: $(cat "$root/uninstall.err")"

# ---- without a log: the Finnish box, then "Program was not found."
mkdir -p "$root/empty"
FOLDER=$root/empty
(cd "$FOLDER" && exec "$root/Uninstall" -uninstall >"$root/uninstall.out" 2>&1) &
pid=$!
# The box and the window are both captioned "Uninstall"; the box is the one made second.
for ((try = 0; try < 100; ++try)); do
  (( $(xdotool search --onlyvisible --name '^Uninstall$' 2>/dev/null | wc -l) >= 2 )) && break
  sleep 0.1
done
window=$(xdotool search --onlyvisible --name '^Uninstall$' 2>/dev/null | sort -n | tail -1)
if [[ -n $window ]]; then
  shot uninstall_3_no_log_box
  press "$window" Return
else
  fail "no box for the missing log: $(cat "$root/uninstall.out")"
fi
wait_window '^ERROR\?$' 10 || fail "no 'ERROR?' window without a log"
shot uninstall_4_not_found
press "$window" Escape
ended_within "$pid" 10 || fail "Escape does not end the not-found dialog"
[[ $status -eq 1 ]] || fail "not found: exit status $status"

# ---- Cancel: reinstall without questions, then cancel the removal
(cd "$root/download" && ./tumbleweave-setup --unattended >"$root/setup2.out" 2>&1) || fail "unattended reinstall"
FOLDER=$(entry_value "$uninstall_entry" Path)
start_uninstall
wait_window '^Uninstall Tumbleweave$' 10 || fail "no uninstall dialog: $(cat "$root/uninstall.out" "$root/uninstall.err" "$root/setup2.out" 2>&1 | head -20)"
dialog=$window
click_units "$dialog" 330 83  # CANCEL
shot uninstall_5_cancelled
[[ -e $install_folder/tumbleweave ]] || fail "Cancel removed the game"
click_units "$dialog" 330 83
ended_within "$pid" 10 || fail "Uninstall still running after Cancel and OK"
[[ $status -eq 3 ]] || fail "cancelled: exit status $status"
# Escape while asking ends at once and removes nothing.
start_uninstall
wait_window '^Uninstall Tumbleweave$' 10 && press "$window" Escape
ended_within "$pid" 10 || fail "Escape does not end the question"
[[ -e $install_folder/tumbleweave ]] || fail "Escape removed the game"

echo "screenshots in $shots"
(( failures == 0 )) || { echo "$failures failures" >&2; exit 1; }
echo "installed and removed through the dialogs"

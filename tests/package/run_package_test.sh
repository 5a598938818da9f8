#!/usr/bin/env bash
# End to end with the game's real setup package, in a throw-away home (HOME, XDG folders and
# TMPDIR inside a fresh folder): an unattended install, the installed files against the build's
# game folder, the desktop and menu entries, the installed game started headless the way its menu
# entry starts it, then the installed Uninstall started the way its entry starts it: it leaves the
# player's files and nothing else, and nothing waiting for the next login.
#   run_package_test.sh PACKAGE GAME_DIR UNINSTALL [RECORD_DUMP] [FOLDER]
# FOLDER, in the installer's form below the home folder (~\...), is answered at the path question;
# without it the offered folder is taken.
# Exit status: 0 pass, 1 fail.
set -uo pipefail

package=$1
game_dir=$2
uninstaller=$3
record_dump=${4:-}
folder=${5:-}

root=$(mktemp -d "${TMPDIR:-/tmp}/tw-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_CACHE_HOME=$root/cache
export XDG_STATE_HOME=$root/state TMPDIR=$root/tmp
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR" "$root/download" "$root/logs"
# The desktop folder under another name, as a localised desktop has it.
# shellcheck disable=SC2016  # $HOME is written as the file has it
printf 'XDG_DESKTOP_DIR="$HOME/Schreibtisch"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  "$@" || fail "$what"
}
run() {  # run NAME COMMAND...: output in logs/NAME.out and .err, status in $status
  local name=$1
  shift
  "$@" </dev/null >"$root/logs/$name.out" 2>"$root/logs/$name.err"
  status=$?
}
finish() {  # ends the test: passed, or failed with the programs' output
  if [[ $failures -gt 0 ]]; then
    for log in "$root"/logs/*.out "$root"/logs/*.err; do
      [[ -s $log ]] && { echo "--- $(basename "$log")"; head -n 40 "$log"; }
    done
    exit 1
  fi
  echo "package install, game start and uninstall: passed"
  exit 0
}
tree_of() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort); }
entry_value() { sed -n "s/^$2=//p" "$1"; }  # entry_value FILE KEY

answered_folder=${folder:-'~\Games\Tumbleweave'}
relative_folder=${answered_folder#\~\\}
relative_folder=${relative_folder//\\//}
install_folder=$HOME/$relative_folder
desktop_entry=$HOME/Schreibtisch/Tumbleweave.desktop
menu_group=$XDG_DATA_HOME/applications/Tumbleweave
menu_entry=$menu_group/Tumbleweave.desktop
uninstall_entry="$menu_group/Uninstall Tumbleweave.desktop"
shipped=$(cd "$game_dir" && find tumbleweave tumbleweave.png Uninstall.png GAMEGFX GameSfx GameMUSIC -type f | LC_ALL=C sort)

# ---- install, answering every question with its default
if [[ -n $folder ]]; then
  printf 'Ask_Install_Path = %s\n' "$folder" >"$root/logs/answers"
  run setup "$package" --unattended --answers "$root/logs/answers"
else
  run setup "$package" --unattended
fi
check "setup exits 0 (was $status: $(cat "$root/logs/setup.err"))" test "$status" -eq 0
check "one language: no language question" test -z "$(grep '^Select_Language' "$root/logs/setup.out")"
check "welcome question asked" grep -q '^Ask_Question "Welcome to Tumbleweave.* = yes$' "$root/logs/setup.out"
check "folder asked for" grep -qxF "Ask_Install_Path \"Choose the folder to install Tumbleweave into.\" = $answered_folder" \
  "$root/logs/setup.out"
check "closing message shown" grep -q '^Show_Message "Tumbleweave has been installed.' "$root/logs/setup.out"
for made in "$install_folder" "$menu_entry" "$uninstall_entry"; do
  [[ -e $made ]] || fail "setup did not make $made"
done
[[ $failures -eq 0 ]] || finish

expected_installed=$(printf '%s\n' "$shipped" Installed.hid Uninstall | LC_ALL=C sort)
installed=$(cd "$install_folder" 2>/dev/null && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
check "installed files are the game's: $(diff <(echo "$expected_installed") <(echo "$installed"))" \
  test "$expected_installed" == "$installed"
while IFS= read -r file; do
  cmp -s "$game_dir/$file" "$install_folder/$file" || fail "$file differs from the build's"
done <<<"$shipped"
check "Uninstall as built" cmp -s "$uninstaller" "$install_folder/Uninstall"
check "game and Uninstall are programs" test -x "$install_folder/tumbleweave" -a -x "$install_folder/Uninstall"
check "temporary folder removed: $(ls -A "$TMPDIR")" test -z "$(ls -A "$TMPDIR")"
if [[ -n $record_dump ]]; then
  record=$("$record_dump")
  check "install record: $record" test "$record" == \
    "$(printf 'TUMBLEWEAVE_IDIR="%s"\nTUMBLEWEAVE_INSTALLED=1\nTUMBLEWEAVE_VERSION=1' "$answered_folder")"
fi

# Everything else the install wrote: the links and the record store, nothing more.
elsewhere=$(cd "$root" && find . -type f ! -path "./home/$relative_folder/*" ! -path "./logs/*" | LC_ALL=C sort)
expected_elsewhere=$(printf '%s\n' ./config/user-dirs.dirs ./config/velvetcrane/registry.sqlite \
  "./data/applications/Tumbleweave/Tumbleweave.desktop" "./data/applications/Tumbleweave/Uninstall Tumbleweave.desktop" \
  ./home/Schreibtisch/Tumbleweave.desktop | LC_ALL=C sort)
check "written outside the installation folder: $(diff <(echo "$expected_elsewhere") <(echo "$elsewhere"))" \
  test "$expected_elsewhere" == "$elsewhere"

# ---- the entries
for entry in "$desktop_entry" "$menu_entry" "$uninstall_entry"; do
  [[ -f $entry ]] || { fail "no entry $entry"; continue; }
  if command -v desktop-file-validate >/dev/null; then
    report=$(desktop-file-validate "$entry" 2>&1)
    valid=$?
    check "desktop-file-validate $entry: $report" test "$valid" -eq 0 -a -z "$report"
  else
    echo "desktop-file-validate is not installed (desktop-file-utils): entries not validated"
  fi
done
exec_folder=${install_folder//%/%%}  # Exec doubles a '%'
for entry in "$desktop_entry" "$menu_entry"; do
  [[ -f $entry ]] || continue
  check "$entry starts the game" test "$(entry_value "$entry" Exec)" == "\"$exec_folder/tumbleweave\""
  check "$entry starts it in the installation folder" test "$(entry_value "$entry" Path)" == "$install_folder/"
  check "$entry is named Tumbleweave" test "$(entry_value "$entry" Name)" == Tumbleweave
done
for entry in "$desktop_entry" "$menu_entry"; do
  [[ -f $entry ]] && check "$entry shows the icon" test "$(entry_value "$entry" Icon)" == "$install_folder/tumbleweave.png"
done
if [[ -f $uninstall_entry ]]; then
  check "uninstall entry shows the icon" test "$(entry_value "$uninstall_entry" Icon)" == "$install_folder/Uninstall.png"
  check "uninstall entry" test "$(entry_value "$uninstall_entry" Exec)" == "\"$exec_folder/Uninstall\" \"-uninstall\""
  check "uninstall entry folder" test "$(entry_value "$uninstall_entry" Path)" == "$install_folder/"
fi

# ---- the installed game, started as its menu entry starts it, for a bounded headless run
before_game=$(tree_of "$install_folder")
game=$(entry_value "$menu_entry" Exec | sed 's/^"\(.*\)"$/\1/; s/%%/%/g')
game_folder=$(entry_value "$menu_entry" Path)
usage=$("$game" --no-such-option 2>&1 </dev/null)
if ! grep -q -- '--frames N' <<<"$usage"; then
  echo "the game has no bounded run (--frames) yet: its start is not tried"
else
  run game env -C "$game_folder" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 60 "$game" --window --seed 1 --fixed-step 0.02 --frames 90 --screenshot "$root/logs/game.png"
  check "installed game runs and ends (status $status: $(cat "$root/logs/game.err"))" test "$status" -eq 0
  check "game drew a frame" test "$(head -c 8 "$root/logs/game.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" == \
    89504e470d0a1a0a
fi
# Files the game wrote for its player (settings, ranking) are the player's: Uninstall leaves them.
players_files=$(comm -13 <(echo "$before_game") <(tree_of "$install_folder"))

# ---- uninstall, as its menu entry starts it
uninstall_words=$(entry_value "$uninstall_entry" Exec)
uninstall_program=$(sed 's/^"\([^"]*\)".*/\1/; s/%%/%/g' <<<"$uninstall_words")
check "uninstall entry passes -uninstall" grep -q '"-uninstall"$' <<<"$uninstall_words"
run uninstall env -C "$(entry_value "$uninstall_entry" Path)" "$uninstall_program" -uninstall --unattended
check "Uninstall exits 0 (was $status: $(cat "$root/logs/uninstall.err"))" test "$status" -eq 0
check "Uninstall asked" grep -q 'This removes Tumbleweave and its links from this computer. Your settings and best scores stay in its folder. Do you want to continue?' \
  "$root/logs/uninstall.out"
check "Uninstall reported" grep -q 'Tumbleweave has been removed from this computer.' "$root/logs/uninstall.out"

# What stays: the desktop folder and the player's files with their folders. Uninstall takes its
# own file and every folder it emptied.
kept_folders=()
if [[ -n $players_files ]]; then
  part=""
  IFS=/ read -ra parts <<<"$relative_folder"
  for name in "${parts[@]}"; do
    part=${part:+$part/}$name
    kept_folders+=("$part")
  done
  while IFS= read -r file; do
    [[ -n $file ]] && kept_folders+=("$relative_folder/$file")
  done <<<"$players_files"
fi
expected_home=$(printf '%s\n' Schreibtisch "${kept_folders[@]}" | LC_ALL=C sort)
left=$(tree_of "$HOME")
check "left in the home folder: $(diff <(echo "$expected_home") <(echo "$left"))" test "$expected_home" == "$left"
check "menu entries and their group removed: $(tree_of "$XDG_DATA_HOME/applications")" \
  test -z "$(tree_of "$XDG_DATA_HOME/applications")"
if [[ -n $record_dump ]]; then
  record=$("$record_dump")
  check "install record after removal: $record" test "$record" == "TUMBLEWEAVE_VERSION=1"
fi
[[ -n $players_files ]] && echo "the player's files, left in place: $players_files"

# Outside the home folder only the record store stays: no setup lies beside the uninstaller, so
# nothing is put off until the next login and no login entry is made.
elsewhere=$(cd "$root" && find . -type f ! -path "./home/*" ! -path "./logs/*" | LC_ALL=C sort)
expected_elsewhere=$(printf '%s\n' ./config/user-dirs.dirs ./config/velvetcrane/registry.sqlite | LC_ALL=C sort)
check "left outside the home folder: $(diff <(echo "$expected_elsewhere") <(echo "$elsewhere"))" \
  test "$expected_elsewhere" == "$elsewhere"

finish

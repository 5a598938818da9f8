#!/usr/bin/env bash
# End-to-end cases of `setup`: builds real self-extracting installers with `mfs3`, runs them in a
# throw-away home (HOME, XDG folders and TMPDIR inside a fresh folder) and checks what they leave.
#   run_case.sh SETUP MFS3 RECORD_DUMP CASE [UNINSTALL]
# Exit status: 0 pass, 1 fail, 77 skipped (the case needs something the machine does not offer).
set -uo pipefail

setup_program=$1
mfs3=$2
record_dump=$3
case_name=$4
uninstall_program=${5:-}

root=$(mktemp -d "${TMPDIR:-/tmp}/tw-setup-e2e-XXXXXX")
trap 'chmod -R u+w "$root" 2>/dev/null; umount "$root/home/small" 2>/dev/null; rm -rf "$root"' EXIT
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_CACHE_HOME=$root/cache
export XDG_STATE_HOME=$root/state TMPDIR=$root/tmp
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR" "$root/run" "$root/package"
cd "$root/run" || exit 1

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

# The Part-1.2 style script of the test package; $1 is the Need value, $2 extra blocks at the end.
write_script() {
  cat <<EOF
// Quillhaven test package: the header, then the command blocks.
#PID 2 Quillhaven
Yes No Quillhaven Quillhaven has already been installed to your computer. Do you want to re-install?

Ask_Yes_No {
	Values {
		Text = "Do you want to install Quillhaven?";
		Title = "Quillhaven install";
		Yes_Text = "Yes";
		No_Text = "No";
	};
	Yes {
		Ask_Path {
			Need = ${1:-50000};
			Default_Path = "~\\\\Games\\\\Quillhaven";
		};
		Install_Mfs {
			Main = "Installing components, please wait...";
			Sub = "Copying:";
		};
	};
	No {
		Show_Text {
			Text = "The installation has been cancelled.";
		};
	};
 };
${2:-}
EOF
}

# Payload of stored and compressed files in nested folders.
make_payload() {
  local payload=$root/package/payload
  mkdir -p "$payload/data/levels" "$payload/data/music" "$payload/bin"
  head -c 70000 /dev/urandom >"$payload/data/levels/random.bin"  # stored: does not compress
  seq 1 20000 >"$payload/data/levels/numbers.txt"                  # compressed
  printf 'Quillhaven\r\nRead me first.\r\n' >"$payload/readme.txt"
  : >"$payload/data/empty.dat"
  head -c 3000 /dev/zero >"$payload/data/music/silence.raw"
  printf '#!/bin/sh\necho game\n' >"$payload/bin/quillhaven"
}

# build_setup OUT [LANGUAGE_LIST [SCRIPT]]: a self-extracting setup at OUT.
build_setup() {
  local out=$1 list=${2:-Default default.lng} script=${3:-$(write_script)}
  local setup_files=$root/package/setup
  rm -rf "$setup_files"
  mkdir -p "$setup_files" "$(dirname "$out")"
  printf '%s' "$list" >"$setup_files/Installer.lng"
  printf '%s\n' "$script" >"$setup_files/default.lng"
  # With WITH_UNINSTALLER=1 the package carries the uninstaller, as the game's package does.
  [[ ${WITH_UNINSTALLER:-0} == 1 ]] && cp "$uninstall_program" "$setup_files/Uninstall"
  [[ -d $root/package/payload ]] || make_payload
  "$mfs3" create --quiet "$root/package/archive.mfs" --setup "$setup_files" --payload "$root/package/payload" || return 1
  "$mfs3" append --quiet "$setup_program" "$root/package/archive.mfs" "$out" || return 1
  chmod +x "$out"
}

answers() {  # answers LINE...: an answers file
  printf '%s\n' "$@" >"$root/answers"
  echo "$root/answers"
}

run_setup() {  # run_setup SETUP ARGS...: output in $root/out, status in $status
  "$@" </dev/null >"$root/out" 2>"$root/err"
  status=$?
  if [[ $status -gt 128 && $status -le 192 ]]; then fail "setup crashed with signal $((status - 128)): $(cat "$root/err")"; fi
}

# Every file of the throw-away root except the installation folder, the record store and the
# package being built: what a run wrote where it should not.
files_outside() {
  (cd "$root" && find . -type f ! -path "./home/Games/Quill/*" ! -path "./config/velvetcrane/registry.sqlite*" \
    ! -path "./package/*" ! -name out ! -name err ! -name answers | sort)
}

# The uninstall log expected for the package's payload installed to $1, newest line first.
expected_log() {
  local folder=${1//\//\\}
  printf '#PID:Quillhaven\r\n'
  "$mfs3" list "$root/package/archive.mfs" | awk '$1 ~ /P/ {print $NF}' | tac | while read -r name; do
    local line="FILE:$folder$name"
    printf '%s\r\n%s\r\nFILE:%s\r\n' "$line" "${line%\\*}" "$folder"
  done
}

same_tree() {  # every payload file byte for byte in the installation folder
  local source=$root/package/payload target=$1 file
  while IFS= read -r file; do
    cmp -s "$source/$file" "$target/$file" || { echo "differs: $file" >&2; return 1; }
  done < <(cd "$source" && find . -type f | sed 's|^\./||')
}

install_folder=$HOME/Games/Quill

# flip_byte SETUP NAME [AT]: changes one stored byte (at AT, default the middle) of sub-file NAME
# of the setup built from $root/package/archive.mfs; its data follows the program image, in
# header order.
flip_byte() {
  local file=$1 name=$2 at=${3:-}
  local offset
  offset=$("$mfs3" list "$root/package/archive.mfs" | NAME=$name AT=$at awk '
    $NF == ENVIRON["NAME"] { print start + (ENVIRON["AT"] == "" ? int($2 / 2) : ENVIRON["AT"]); found = 1; exit }
    { start += $2 }
    END { if (!found) exit 1 }') || return 1
  offset=$((offset + $(stat -c %s "$setup_program")))
  OFFSET=$offset perl -e 'open(my $f, "+<", $ARGV[0]) or die; binmode $f; seek($f, $ENV{OFFSET}, 0);
    read($f, my $b, 1); seek($f, $ENV{OFFSET}, 0); print $f chr(ord($b) ^ 0x20); close $f' "$file"
}

# uninstall_in FOLDER: the uninstaller, unattended, in FOLDER; output in $root/uninstall.out.
uninstall_in() {
  (cd "$1" && "$uninstall_program" --unattended) </dev/null >"$root/uninstall.out" 2>&1
  uninstall_status=$?
}

# Every file left below the home folder and the menu folder.
left_behind() { (cd "$root" && find home data/applications -mindepth 1 ! -type d 2>/dev/null | sort); }

case $case_name in
  full_install)
    build_setup "$root/cd/setup" || exit 1
    before=$(files_outside)
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "exit status 0 (was $status: $(cat "$root/err"))" test "$status" -eq 0
    check "payload byte for byte" same_tree "$install_folder"
    check "installed script is a program" test -x "$install_folder/bin/quillhaven" -a ! -x "$install_folder/readme.txt"
    check "uninstall log" cmp -s <(expected_log "$install_folder") "$install_folder/Installed.hid"
    record=$("$record_dump")
    expected_record=$(printf 'QUILLHAVEN_IDIR="%s"\nQUILLHAVEN_INSTALLED=1\nQUILLHAVEN_VERSION=2' "$install_folder")
    check "record: $record" test "$record" == "$expected_record"
    check "record store is private" test "$(stat -c %a "$XDG_CONFIG_HOME/velvetcrane/registry.sqlite")" == 600
    check "nothing written elsewhere: $(diff <(echo "$before") <(files_outside))" test "$before" == "$(files_outside)"
    check "temporary folder removed" test -z "$(ls -A "$TMPDIR")"
    check "question answered" grep -q 'Ask_Question "Do you want to install Quillhaven?" = yes' "$root/out"
    ;;

  blank_in_folder)  # the program finds its own payload through /proc/self/exe
    build_setup "$root/My Setup/setup" || exit 1
    run_setup "$root/My Setup/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "exit status 0 (was $status: $(cat "$root/err"))" test "$status" -eq 0
    check "payload byte for byte" same_tree "$install_folder"
    ;;

  second_language_text)
    build_setup "$root/cd/setup" "English default.lng
Deutsch deutsch.lng" || exit 1
    script=$(write_script 0 'Show_Text { Text = "Auf Deutsch"; };')
    mkdir -p "$root/package/setup" && printf '%s\n' "$(write_script)" >"$root/package/setup/default.lng"
    printf '%s\n' "$script" >"$root/package/setup/deutsch.lng"
    "$mfs3" create --quiet "$root/package/archive.mfs" --setup "$root/package/setup" --payload "$root/package/payload"
    "$mfs3" append --quiet "$setup_program" "$root/package/archive.mfs" "$root/cd/setup"
    printf '2\ny\n%s\n\n\n' "$install_folder" | "$root/cd/setup" --text >"$root/out" 2>"$root/err"
    status=$?
    check "exit status 0 (was $status: $(cat "$root/err"))" test "$status" -eq 0
    check "both languages offered" grep -q '2. Deutsch' "$root/out"
    check "german script ran" grep -q 'Auf Deutsch' "$root/out"
    check "free-space line shown" grep -Eq '^[0-9]+M / 0M \(bytes available / bytes needed\)' "$root/out"
    check "progress bars shown" grep -q 'Copying: .*readme.txt \[##########\] 100%' "$root/out"
    check "payload byte for byte" same_tree "$install_folder"
    ;;

  text_terminal)  # in a real terminal (a pseudo-terminal made by script): bars redrawn in place
    command -v script >/dev/null || { echo "no script(1): skipped"; exit 77; }
    build_setup "$root/cd/setup" || exit 1
    (sleep 0.5; printf 'y\n'; sleep 0.3; printf '%s\n' "$install_folder"; sleep 0.3; printf '\n'; sleep 2) |
      script -qec "$root/cd/setup" "$root/typescript" >/dev/null 2>&1
    status=$?
    check "exit status 0 (was $status)" test "$status" -eq 0
    check "the text front end was chosen for a terminal" grep -q 'y = Yes, n = No' "$root/typescript"
    check "bars redrawn in place" grep -q $'\r\\[#*\\.*\\] *[0-9]*% Copying: .*\e\\[K' "$root/typescript"
    check "payload byte for byte" same_tree "$install_folder"
    ;;

  reinstall)
    build_setup "$root/cd/setup" || exit 1
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "first install" test "$status" -eq 0
    run_setup "$root/cd/setup" --unattended -noreinstall
    check "noreinstall exits 0" test "$status" -eq 0
    check "noreinstall ends at once: $(cat "$root/out")" test ! -s "$root/out"
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Question = yes" "Ask_Question = yes" \
      "Ask_Install_Path = $install_folder")"
    check "re-install question asked" grep -q 'Ask_Question "Quillhaven has already been installed' "$root/out"
    check "the old log is emptied, one batch written" cmp -s <(expected_log "$install_folder") "$install_folder/Installed.hid"
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Question = no")"
    check "declined re-install installs nothing more" test "$(grep -c '^Ask_Question' "$root/out")" -eq 1
    check "log kept after a declined re-install" cmp -s <(expected_log "$install_folder") "$install_folder/Installed.hid"
    ;;

  cancel)
    build_setup "$root/cd/setup" || exit 1
    before=$(files_outside)
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Question = no")"
    check "exit status 0 after No" test "$status" -eq 0
    check "cancel message shown" grep -q 'The installation has been cancelled.' "$root/out"
    # At the language choice.
    build_setup "$root/cd/two" "English default.lng
Deutsch default.lng" || exit 1
    before=$(files_outside)
    run_setup "$root/cd/two" --unattended --answers "$(answers "Select_Language = -1")"
    check "language cancel exits -1 (was $status)" test "$status" -eq 255
    # At the path prompt: the text front end's input ends.
    printf 'y\n' | "$root/cd/setup" --text >"$root/out" 2>"$root/err"
    status=$?
    check "path cancel exits -1 (was $status)" test "$status" -eq 255
    check "nothing installed" test ! -e "$HOME/Games"
    check "no record: $("$record_dump")" test -z "$("$record_dump")"
    check "nothing written elsewhere" test "$before" == "$(files_outside)"
    ;;

  bad_input)
    # No archive at all: the bare setup program.
    run_setup "$setup_program" --unattended
    check "bare program fails (status $status)" test "$status" -eq 1
    check "archive error shown" grep -q 'MFS3 error: not a valid MFS3 file' "$root/err"
    # A damaged header table: the CD-ROM read box, exit status -1.
    build_setup "$root/cd/damaged" || exit 1
    # The first header's magic, searched from where the archive begins (after the program).
    OFFSET=$(stat -c %s "$setup_program") perl -0777 -pi -e 'substr($_, index($_, "Sub3", $ENV{OFFSET}), 4) = "Sub4"' \
      "$root/cd/damaged"
    run_setup "$root/cd/damaged" --unattended
    check "damaged header exits -1 (was $status)" test "$status" -eq 255
    check "read error box shown" grep -q 'Read error while reading CDrom' "$root/err"
    # Missing language list.
    make_payload
    mkdir -p "$root/package/only" "$root/cd"
    printf '%s\n' "$(write_script)" >"$root/package/only/default.lng"
    "$mfs3" create --quiet "$root/package/nolist.mfs" --setup "$root/package/only" --payload "$root/package/payload"
    "$mfs3" append --quiet "$setup_program" "$root/package/nolist.mfs" "$root/cd/nolist"
    run_setup "$root/cd/nolist" --unattended
    check "missing language list fails" test "$status" -eq 1
    check "language list error shown" grep -q 'Could not read languages.' "$root/err"
    # A language file that cannot be opened.
    build_setup "$root/cd/nolang" "Default missing.lng" || exit 1
    run_setup "$root/cd/nolang" --unattended
    check "missing language file fails" test "$status" -eq 1
    check "language box shown" grep -q '\[VI\] Unable to find language' "$root/err"
    # An unknown header word ends without a message.
    build_setup "$root/cd/noheader" "Default default.lng" "#SETUP 2 Quillhaven
Show_Text { Text = \"should not show\"; };" || exit 1
    run_setup "$root/cd/noheader" --unattended
    check "unknown header ends quietly" test "$status" -eq 0 -a ! -s "$root/out" -a ! -s "$root/err"
    # A payload member that would land outside the installation folder.
    mkdir -p "$root/package/evil/aa"
    echo "escaped" >"$root/package/evil/aa/escape.txt"
    echo "fine" >"$root/package/evil/fine.txt"
    printf '%s\n' "$(write_script)" >"$root/package/only/default.lng"
    printf 'Default default.lng' >"$root/package/only/Installer.lng"
    "$mfs3" create --quiet "$root/package/evil.mfs" --setup "$root/package/only" --payload "$root/package/evil"
    perl -0777 -pi -e 's/\\aa\\escape/\\..\\escape/' "$root/package/evil.mfs"
    "$mfs3" append --quiet "$setup_program" "$root/package/evil.mfs" "$root/cd/evil"
    run_setup "$root/cd/evil" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "outside member refused (status $status)" test "$status" -eq 1
    check "refusal explained" grep -q 'would be written outside the installation folder' "$root/err"
    check "nothing escaped" test ! -e "$HOME/Games/escape.txt"
    check "nothing installed" test ! -e "$install_folder/fine.txt"
    check "not recorded as installed" test -z "$("$record_dump" | grep INSTALLED)"
    # A target that cannot be created: the others are installed, the run fails naming it.
    rm -rf "$root/package/payload" && make_payload
    build_setup "$root/cd/setup" || exit 1
    mkdir -p "$install_folder/readme.txt"
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "blocked target fails the run (status $status)" test "$status" -eq 1
    check "failure explained: $(cat "$root/err")" \
      grep -qF '1 of 6 files could not be installed: "\readme.txt" (a folder stands where the file must be)' "$root/err"
    check "other files installed" cmp -s "$root/package/payload/data/levels/numbers.txt" "$install_folder/data/levels/numbers.txt"
    check "error log names the file" grep -q 'readme.txt' "$root/run/VCGEHLOG.TXT"
    # A bad answers file is refused before anything runs.
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Nothing = 1")"
    check "bad answers file refused" test "$status" -eq 2
    # An answers file that is a FIFO or a link to /dev/zero is refused at once, never read.
    mkfifo "$root/answers.fifo"
    ln -s /dev/zero "$root/answers.zero"
    for special in "$root/answers.fifo" "$root/answers.zero"; do
      run_setup timeout 20 "$root/cd/setup" --unattended --answers "$special"
      check "special answers file $special refused (status $status)" test "$status" -eq 2
      check "special answers file named" grep -q 'is no regular file' "$root/err"
    done
    ;;

  full_disk)
    # A small file system of its own: a tmpfs in a private mount namespace.
    if ! unshare -Urm true 2>/dev/null; then
      echo "no user namespaces here: skipped"
      exit 77
    fi
    build_setup "$root/cd/setup" "Default default.lng" "$(write_script 2000000)" || exit 1
    head -c 3000000 /dev/urandom >"$root/package/payload/data/big.bin"
    build_setup "$root/cd/big" "Default default.lng" "$(write_script 0)" || exit 1
    mkdir -p "$HOME/small"
    unshare -Urm bash -c '
      mount -t tmpfs -o size=1m none "$HOME/small" || exit 3
      "$1" --unattended --answers "$2" </dev/null >"$3/out1" 2>"$3/err1"; echo $? >"$3/status1"
      "$4" --unattended --answers "$2" </dev/null >"$3/out2" 2>"$3/err2"; echo $? >"$3/status2"
      ls -A "$HOME/small" >"$3/left"
    ' _ "$root/cd/setup" "$(answers "Ask_Install_Path = $HOME/small/Quill")" "$root" "$root/cd/big"
    check "short space refused (status $(cat "$root/status1"))" test "$(cat "$root/status1")" -eq 1
    check "Error_4 shown" grep -q 'Can not install on that drive, please select another one.' "$root/err1"
    check "a full disk during unpacking fails the run (status $(cat "$root/status2"))" test "$(cat "$root/status2")" -eq 1
    check "failure explained: $(cat "$root/err2")" grep -q 'files could not be installed: .*No space left on device' "$root/err2"
    check "write failure logged" grep -q 'Could not install .*No space left on device' "$root/run/VCGEHLOG.TXT"
    ;;

  damaged_package)
    build_setup "$root/cd/setup" "Default default.lng" \
      "$(write_script 0 'Show_Text { Text = "Quillhaven has been installed."; };')" || exit 1
    run_setup "$root/cd/setup" --check
    check "an intact package checks (status $status: $(cat "$root/err"))" test "$status" -eq 0
    check "check says intact" grep -q 'The package is intact: 8 files checked.' "$root/out"
    run_setup "$root/cd/setup" --list
    check "list exits 0" test "$status" -eq 0
    check "list shows the payload: $(cat "$root/out")" grep -Eq '^CP +[0-9]+ .*\\data\\levels\\numbers.txt$' "$root/out"
    check "nothing installed by --check or --list" test ! -e "$HOME/Games"
    cp "$root/cd/setup" "$root/cd/intact"
    # One flipped byte in a compressed file, then in a stored one. (Setup-time files carry no
    # CRC-32; only their expansion is checked.)
    for damaged in '\data\levels\numbers.txt' '\data\levels\random.bin'; do
      # Under a new name, then renamed: the setup just run may still count as running for a moment.
      cp "$root/cd/intact" "$root/cd/setup.new" && mv -f "$root/cd/setup.new" "$root/cd/setup"
      flip_byte "$root/cd/setup" "$damaged" || { fail "no sub-file $damaged"; continue; }
      run_setup "$root/cd/setup" --check
      check "$damaged: --check fails (status $status)" test "$status" -eq 1
      check "$damaged: --check names it: $(cat "$root/err")" grep -qF "damaged: \"$damaged\"" "$root/err"
      run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
      check "$damaged: install fails (status $status)" test "$status" -ne 0
      check "$damaged: message names the file: $(cat "$root/err")" \
        grep -qF "The package is damaged: its file \"$damaged\"" "$root/err"
      check "$damaged: never says installed" test -z "$(grep 'has been installed' "$root/out")"
      check "$damaged: no damaged file left" test ! -e "$install_folder${damaged//\\//}"
      check "$damaged: a log to uninstall with" test -f "$install_folder/Installed.hid"
      uninstall_in "$install_folder"
      check "$damaged: uninstall exits 0: $(cat "$root/uninstall.out")" test "$uninstall_status" -eq 0
      check "$damaged: nothing left: $(left_behind)" test -z "$(left_behind)"
      check "$damaged: record cleared: $("$record_dump")" test -z "$("$record_dump" | grep INSTALLED)"
    done
    ;;

  unwritable_files)
    build_setup "$root/cd/setup" "Default default.lng" \
      "$(write_script 0 'Show_Text { Text = "Quillhaven has been installed."; };')" || exit 1
    # A read-only sub-folder (a read-only mount, which holds for root too): its files cannot be
    # made, the others are installed.
    if ! unshare -Urm true 2>/dev/null; then
      echo "no user namespaces here: the read-only folder is not tried"
    else
      mkdir -p "$install_folder/data/levels"
      unshare -Urm bash -c '
        mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" || exit 3
        "$2" --unattended --answers "$3" </dev/null >"$4/out" 2>"$4/err"; echo $? >"$4/status"
      ' _ "$install_folder/data/levels" "$root/cd/setup" "$(answers "Ask_Install_Path = $install_folder")" "$root"
      status=$(cat "$root/status")
      check "read-only folder fails the run (status $status)" test "$status" -eq 1
      check "count, names and reason: $(cat "$root/err")" grep -qF '2 of 6 files could not be installed: "\data\levels\numbers.txt" (Read-only file system), "\data\levels\random.bin" (Read-only file system)' "$root/err"
      check "never says installed" test -z "$(grep 'has been installed' "$root/out")"
      check "record installed only with its log" test -f "$install_folder/Installed.hid"
      uninstall_in "$install_folder"
      check "what was installed is removed: $(left_behind)" test -z "$(left_behind)"
    fi
    # A plain file where the installation folder must be: nothing can be installed or recorded.
    rm -rf "$HOME/Games" && mkdir -p "$HOME/Games" && echo "mine" >"$install_folder"
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "file as folder fails the run (status $status)" test "$status" -eq 1
    check "reason shown: $(cat "$root/err")" grep -q 'cannot be written (.*Not a directory)' "$root/err"
    check "not recorded as installed: $("$record_dump")" test -z "$("$record_dump" | grep INSTALLED)"
    check "the file stays" test "$(cat "$install_folder")" == mine
    rm -f "$install_folder"
    # Room for the bytes but not for the files: a file system with few inodes.
    if ! unshare -Urm true 2>/dev/null; then
      echo "no user namespaces here: the file system without inodes is not tried"
    else
      mkdir -p "$HOME/small"
      unshare -Urm bash -c '
        mount -t tmpfs -o size=20m,nr_inodes=9 none "$HOME/small" || exit 3
        "$1" --unattended --answers "$2" </dev/null >"$3/out" 2>"$3/err"; echo $? >"$3/status"
        "$4" "QUILLHAVEN_INSTALLED" >"$3/record"
        if [ -f "$HOME/small/Quill/Installed.hid" ]; then cd "$HOME/small/Quill" && "$5" --unattended >"$3/uninstall.out" 2>&1; fi
        find "$HOME/small" -mindepth 1 ! -type d >"$3/left"
      ' _ "$root/cd/setup" "$(answers "Ask_Install_Path = $HOME/small/Quill")" "$root" "$record_dump" "$uninstall_program"
      check "no inodes left fails the run (status $(cat "$root/status"))" test "$(cat "$root/status")" -eq 1
      check "reason shown: $(cat "$root/err")" grep -q 'No space left on device' "$root/err"
      check "never says installed" test -z "$(grep 'has been installed' "$root/out")"
      check "uninstall leaves nothing: $(cat "$root/left")" test ! -s "$root/left"
    fi
    ;;

  links_in_target)
    build_setup "$root/cd/setup" || exit 1
    printf 'my shell settings\n' >"$HOME/.bashrc"
    printf 'my profile\n' >"$HOME/.profile"
    mkdir -p "$root/elsewhere" "$root/disk/Quill" "$HOME/Games"
    # The installation folder may be a link; below it nothing follows one.
    ln -s "$root/disk/Quill" "$install_folder"
    mkdir -p "$root/disk/Quill/data/levels"
    ln -s "$HOME/.bashrc" "$root/disk/Quill/data/levels/numbers.txt"
    ln -s "$HOME/.profile" "$root/disk/Quill/Installed.hid"
    ln -s "$root/elsewhere" "$root/disk/Quill/data/music"
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "a link where a folder must be fails the run (status $status)" test "$status" -eq 1
    check "refusal explained: $(cat "$root/err")" \
      grep -qF '"\data\music\silence.raw" (a link stands where the folder "music" must be)' "$root/err"
    check "~/.bashrc untouched" test "$(cat "$HOME/.bashrc")" == "my shell settings"
    check "~/.profile untouched" test "$(cat "$HOME/.profile")" == "my profile"
    check "nothing written through the folder link: $(ls -A "$root/elsewhere")" test -z "$(ls -A "$root/elsewhere")"
    check "the file replaced the link" test -f "$install_folder/data/levels/numbers.txt" -a ! -L "$install_folder/data/levels/numbers.txt"
    check "payload through the chosen link" cmp -s "$root/package/payload/data/levels/numbers.txt" "$root/disk/Quill/data/levels/numbers.txt"
    check "the log replaced its link" test -f "$install_folder/Installed.hid" -a ! -L "$install_folder/Installed.hid"
    # mfs3 extract keeps to the same rules.
    mkdir -p "$root/extracted/data/levels"
    ln -s "$HOME/.bashrc" "$root/extracted/readme.txt"
    ln -s "$root/elsewhere" "$root/extracted/data/music"
    "$mfs3" extract "$root/package/archive.mfs" "$root/extracted" --quiet 2>"$root/err"
    check "mfs3 extract reports the folder link: $(cat "$root/err")" grep -q "a link stands where the folder \"music\" must be" "$root/err"
    check "mfs3 extract leaves ~/.bashrc alone" test "$(cat "$HOME/.bashrc")" == "my shell settings"
    check "mfs3 extract writes nothing through the folder link" test -z "$(ls -A "$root/elsewhere")"
    check "mfs3 extract replaced the file link" cmp -s "$root/package/payload/readme.txt" "$root/extracted/readme.txt"
    ;;

  interrupted)
    # Enough files that a signal lands in the middle of unpacking.
    make_payload
    mkdir -p "$root/package/payload/data/many"
    head -c 12000000 /dev/urandom | split -b 8000 -a 4 - "$root/package/payload/data/many/f"
    last_file=$(ls "$root/package/payload/data/many" | LC_ALL=C sort | tail -n 1)
    WITH_UNINSTALLER=1 build_setup "$root/cd/setup" || exit 1
    for signal in INT TERM HUP KILL; do
      rm -rf "$HOME/Games"
      # One thread, and the run held still (SIGSTOP) while the signal is sent, so that the signal
      # lands in the middle of unpacking however fast the machine unpacks.
      "$root/cd/setup" --unattended --threads 1 --answers "$(answers "Ask_Install_Path = $install_folder")" \
        </dev/null >"$root/out" 2>"$root/err" &
      pid=$!
      for _ in $(seq 1 5000); do
        [[ $(ls "$install_folder/data/many" 2>/dev/null | wc -l) -ge 30 ]] && break
        sleep 0.001
      done
      kill -STOP "$pid"
      kill -"$signal" "$pid"
      kill -CONT "$pid"
      wait "$pid"
      status=$?
      case $signal in INT) expected=130 ;; TERM) expected=143 ;; HUP) expected=129 ;; KILL) expected=137 ;; esac
      check "$signal: exit status $expected (was $status)" test "$status" -eq "$expected"
      if [[ $signal != KILL ]]; then
        check "$signal: stop explained: $(cat "$root/err")" grep -q "stopped by signal .* Uninstall in that folder removes it" "$root/err"
        check "$signal: temporary folder removed: $(ls -A "$TMPDIR")" test -z "$(ls -A "$TMPDIR")"
      else
        check "KILL: the temporary folder is left" test -n "$(ls -A "$TMPDIR")"
      fi
      check "$signal: stopped in the middle" test ! -f "$install_folder/data/many/$last_file"
      check "$signal: recorded as installed" test -n "$("$record_dump" | grep QUILLHAVEN_INSTALLED=1)"
      check "$signal: the uninstaller is there" test -x "$install_folder/Uninstall"
      (cd "$install_folder" && ./Uninstall --unattended) </dev/null >"$root/uninstall.out" 2>&1
      check "$signal: Uninstall exits 0: $(cat "$root/uninstall.out")" test $? -eq 0
      check "$signal: nothing left: $(left_behind | head -n 3)" test -z "$(left_behind)" -a ! -e "$HOME/Games"
      check "$signal: record cleared" test -z "$("$record_dump" | grep INSTALLED)"
    done
    # The next run removes the killed run's temporary folder, and a run that completes leaves the
    # log byte for byte and no uninstaller its script did not ask for.
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "a whole run after the kill (status $status: $(cat "$root/err"))" test "$status" -eq 0
    check "the killed run's temporary folder is gone: $(ls -A "$TMPDIR")" test -z "$(ls -A "$TMPDIR")"
    check "the log of a completed run, byte for byte" cmp -s <(expected_log "$install_folder") "$install_folder/Installed.hid"
    check "no uninstaller the script did not ask for" test ! -e "$install_folder/Uninstall"
    ;;

  planted_lines)
    make_payload
    # mfs3 create refuses a file whose name holds a line feed.
    mkdir -p "$root/package/planted"
    echo "x" >"$root/package/planted/a"$'\n'"#FILE:~"
    "$mfs3" create --quiet "$root/package/planted.mfs" --payload "$root/package/planted" 2>"$root/err"
    check "mfs3 create refuses a line feed in a name (status $?)" grep -q "control character" "$root/err"
    # An archive whose member name was made to hold one, as a hostile package would.
    WITH_UNINSTALLER=1 build_setup "$root/cd/setup" || exit 1
    printf 'mine\n' >"$HOME/victim.txt"
    perl -0777 -pi -e 's/\\data\\levels\\numbers\.txt/\\axxx\n#FILE:~\\victim.txt/' "$root/package/archive.mfs"
    "$mfs3" check "$root/package/archive.mfs" >"$root/out" 2>&1
    check "mfs3 check reports it (status $?): $(cat "$root/out")" grep -q "control character" "$root/out"
    "$mfs3" extract "$root/package/archive.mfs" "$root/extracted" --quiet 2>"$root/err"
    check "mfs3 extract refuses it (status $?)" grep -q "refusing the archive" "$root/err"
    "$mfs3" append --quiet "$setup_program" "$root/package/archive.mfs" "$root/cd/planted"
    run_setup "$root/cd/planted" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "setup refuses it (status $status)" test "$status" -eq 1
    check "refusal explained: $(cat "$root/err")" grep -q 'has a control character in its name\|or has a control' "$root/err"
    check "nothing installed" test ! -e "$install_folder"
    # A log with a line that names something else: Uninstall skips it and says so.
    build_setup "$root/cd/setup" || exit 1
    WITH_UNINSTALLER=1 build_setup "$root/cd/setup" "Default default.lng" "$(write_script 0 'Create_Uninstaller { };')" || exit 1
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "installed (status $status: $(cat "$root/err"))" test "$status" -eq 0
    printf 'FILE:~\\victim.txt\r\nFILE:%s\\..\\..\\victim.txt\r\n' "${install_folder//\//\\}" >>"$install_folder/Installed.hid"
    uninstall_in "$install_folder"
    check "Uninstall exits 0: $(cat "$root/uninstall.out")" test "$uninstall_status" -eq 0
    check "the planted lines were skipped and reported" grep -q '2 lines of the log were skipped' "$root/uninstall.out"
    check "~/victim.txt stays" test "$(cat "$HOME/victim.txt")" == mine
    check "the installation is gone: $(left_behind)" test "$(left_behind)" == home/victim.txt
    ;;

  linked_install_folder)
    WITH_UNINSTALLER=1 build_setup "$root/cd/setup" "Default default.lng" "$(write_script 0 'Create_Uninstaller { };')" || exit 1
    mkdir -p "$root/disk/Quill" "$HOME/Games"
    ln -s "$root/disk/Quill" "$install_folder"
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "installed through the link (status $status: $(cat "$root/err"))" test "$status" -eq 0
    check "files in the real folder" test "$(find "$root/disk/Quill" -type f | wc -l)" -ge 7
    uninstall_in "$install_folder"
    check "Uninstall exits 0: $(cat "$root/uninstall.out")" test "$uninstall_status" -eq 0
    check "no file left in the real folder: $(find "$root/disk/Quill" -type f)" test -z "$(find "$root/disk/Quill" -type f)"
    check "the link is no file to delete: it stays" test -L "$install_folder"
    check "record cleared" test -z "$("$record_dump" | grep INSTALLED)"
    ;;

  uninstall_leaves_nothing)
    links='Create_Menuitem { Progname = "bin\\quillhaven"; Description = "Quillhaven"; };
Create_Uninstaller { Description = "Uninstall Quillhaven"; };'
    WITH_UNINSTALLER=1 build_setup "$root/cd/setup" "Default default.lng" "$(write_script 0 "$links")" || exit 1
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "installed (status $status: $(cat "$root/err"))" test "$status" -eq 0
    check "a menu entry made" test -f "$XDG_DATA_HOME/applications/Quillhaven/Quillhaven.desktop"
    uninstall_in "$install_folder"
    check "Uninstall exits 0: $(cat "$root/uninstall.out")" test "$uninstall_status" -eq 0
    check "nothing left, no folder either: $(cd "$root" && find home data/applications -mindepth 1)" \
      test -z "$(cd "$root" && find home data/applications -mindepth 1)"
    check "no login entry: $(ls -A "$XDG_CONFIG_HOME/autostart" 2>/dev/null)" test ! -e "$XDG_CONFIG_HOME/autostart"
    check "nothing put off until login" test ! -e "$XDG_DATA_HOME/velvetcrane/WININIT.INI"
    # The player's own files stay, with their folders.
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    echo "best scores" >"$install_folder/data/scores.dat"
    uninstall_in "$install_folder"
    check "the player's file stays" test "$(cat "$install_folder/data/scores.dat")" == "best scores"
    check "and nothing else: $(left_behind)" test "$(left_behind)" == home/Games/Quill/data/scores.dat
    ;;

  command_line)
    WITH_UNINSTALLER=1 build_setup "$root/cd/setup" "Default default.lng" "$(write_script 0 'Create_Uninstaller { };')" ||
      exit 1
    # Unknown options and stray words: the usage, exit 2, nothing installed.
    for words in "--target /x --list --bogus" "--frobnicate" "stray" "/unknown" "--target"; do
      # shellcheck disable=SC2086  # the words are split on purpose
      run_setup "$root/cd/setup" $words
      check "'$words' exits 2 (was $status)" test "$status" -eq 2
      check "'$words' shows the usage: $(head -n 2 "$root/err")" grep -q '^usage: setup' "$root/err"
    done
    check "nothing installed by a bad command line" test ! -e "$HOME/Games"
    # --target answers the path question, --quiet keeps the unattended front end silent.
    run_setup "$root/cd/setup" --unattended --quiet --target "$root/chosen"
    check "--target installs (status $status: $(cat "$root/err"))" test "$status" -eq 0
    check "into the target" same_tree "$root/chosen"
    check "--quiet prints nothing: $(cat "$root/out")" test ! -s "$root/out"
    check "the record names the target" grep -qF "QUILLHAVEN_IDIR=\"$root/chosen\"" <("$record_dump")
    (cd "$root/chosen" && ./Uninstall --unattended) </dev/null >/dev/null 2>&1
    check "uninstalled again" test ! -e "$root/chosen"
    # A relative path typed by the person is taken relative to the folder setup was started in.
    mkdir -p "$root/start"
    (cd "$root/start" && printf 'y\nGames/Typed\n\n' | "$root/cd/setup" --text) >"$root/out" 2>"$root/err"
    status=$?
    check "relative typed path installs (status $status: $(cat "$root/err"))" test "$status" -eq 0
    check "relative to the start folder" same_tree "$root/start/Games/Typed"
    (cd "$root/start/Games/Typed" && ./Uninstall --unattended) </dev/null >/dev/null 2>&1
    # --answers must be a small regular file.
    run_setup "$root/cd/setup" --unattended --answers /dev/zero
    check "a device as answers file is refused (status $status)" test "$status" -eq 2
    check "and explained: $(cat "$root/err")" grep -q 'no regular file' "$root/err"
    head -c 200000 /dev/zero | tr '\0' '\n' >"$root/huge"
    run_setup "$root/cd/setup" --unattended --answers "$root/huge"
    check "a huge answers file is refused (status $status)" test "$status" -eq 2 -a ! -e "$HOME/Games"
    # A second setup of the same product while one runs says so and ends.
    mkfifo "$root/hold"
    (cd "$root/start" && "$root/cd/setup" --text <"$root/hold" >"$root/first.out" 2>&1) &
    first=$!
    exec 7>"$root/hold"  # the first setup waits at its first question
    for _ in $(seq 1 300); do grep -q 'y = Yes' "$root/first.out" 2>/dev/null && break; sleep 0.01; done
    run_setup "$root/cd/setup" --unattended --target "$root/second"
    check "a second setup ends (status $status)" test "$status" -eq 1
    check "it says why: $(cat "$root/err")" grep -q 'Another setup of Quillhaven is running' "$root/err"
    check "the second installed nothing" test ! -e "$root/second"
    printf 'n\n' >&7
    exec 7>&-
    wait "$first"
    ;;

  error_log_kept)
    # An unknown parameter is a quiet error: the log of it stays where the person finds it.
    build_setup "$root/cd/setup" "Default default.lng" "$(write_script 0 'Show_Text { Colour = "red"; Text = "Done."; };')" ||
      exit 1
    run_setup "$root/cd/setup" --unattended --answers "$(answers "Ask_Install_Path = $install_folder")"
    check "installed (status $status: $(cat "$root/err"))" test "$status" -eq 0
    check "the log is in the start folder" grep -q '^Error handling log opened.' "$root/run/VCGEHLOG.TXT"
    check "it holds the quiet error" grep -q 'Colour' "$root/run/VCGEHLOG.TXT"
    check "the closing message names it: $(cat "$root/err")" grep -qF "written to $root/run/VCGEHLOG.TXT" "$root/err"
    check "temporary folder removed" test -z "$(ls -A "$TMPDIR")"
    # From a start folder that cannot be written (a read-only mount, which holds for root too):
    # the per-user state folder.
    if ! unshare -Urm true 2>/dev/null; then
      echo "no user namespaces here: the read-only start folder is not tried"
    else
      mkdir -p "$root/readonly"
      unshare -Urm bash -c '
        mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" || exit 3
        cd "$1" && "$2" --unattended --answers "$3" </dev/null >"$4/out" 2>"$4/err"; echo $? >"$4/status"
      ' _ "$root/readonly" "$root/cd/setup" "$(answers "Ask_Question = yes" "Ask_Install_Path = $install_folder")" "$root"
      check "installed again (status $(cat "$root/status"): $(cat "$root/err"))" test "$(cat "$root/status")" -eq 0
      check "the log is in the state folder" grep -q 'Colour' "$XDG_STATE_HOME/velvetcrane/VCGEHLOG.TXT"
      check "and named: $(cat "$root/err")" grep -qF "written to $XDG_STATE_HOME/velvetcrane/VCGEHLOG.TXT" "$root/err"
    fi
    ;;

  *)
    echo "unknown case $case_name" >&2
    exit 1
    ;;
esac

if [[ $failures -gt 0 ]]; then
  echo "--- output"; cat "$root/out" 2>/dev/null; echo "--- errors"; cat "$root/err" 2>/dev/null
  exit 1
fi
echo "$case_name: passed"

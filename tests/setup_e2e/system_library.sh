#!/usr/bin/env bash
# End-to-end run of a setup that stages a versioned system library, in a throw-away home: the
# restart is declined (the warning shows), then the login entry's command swaps the library in
# and removes itself.
#   system_library.sh SETUP MFS3 STAMP_VERSION
set -uo pipefail

setup_program=$1
mfs3=$2
stamp_version=$3

root=$(mktemp -d "${TMPDIR:-/tmp}/tw-setup-e2e-XXXXXX")
trap 'rm -rf "$root"' EXIT
export HOME=$root/home XDG_CONFIG_HOME=$root/config XDG_DATA_HOME=$root/data XDG_CACHE_HOME=$root/cache
export XDG_STATE_HOME=$root/state TMPDIR=$root/tmp
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR" "$root/run" "$root/cd" "$root/package/setup" "$root/package/payload"
cd "$root/run" || exit 1

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  "$@" || { echo "FAIL: $what" >&2; failures=$((failures + 1)); }
}

# The library: a copy of a real program (so the swapped-in file can be run), stamped 6.1.0.5; an
# older copy, 6.0.8.100, is installed already.
system_folder=$XDG_DATA_HOME/velvetcrane/system
mkdir -p "$system_folder"
cp "$stamp_version" "$root/package/setup/libquill.so"
"$stamp_version" "$root/package/setup/libquill.so" 6.1.0.5 || exit 1
cp "$stamp_version" "$system_folder/libquill.so"
"$stamp_version" "$system_folder/libquill.so" 6.0.8.100 || exit 1
check "stamped version readable" test "$("$stamp_version" --show "$root/package/setup/libquill.so")" == 6.1.0.5

printf 'Default default.lng' >"$root/package/setup/Installer.lng"
cat >"$root/package/setup/default.lng" <<'SCRIPT'
#PID 1 Quillhaven
Yes No Quillhaven Quillhaven is installed already. Re-install?
Install_System_Dll {
	File = "libquill.so";
	Boot_Question = "Restart now to finish?";
	Title = "Quillhaven";
	Boot_Warning = "Please restart later.";
};
SCRIPT
echo readme >"$root/package/payload/readme.txt"
"$mfs3" create --quiet "$root/package/archive.mfs" --setup "$root/package/setup" --payload "$root/package/payload" || exit 1
"$mfs3" append --quiet "$setup_program" "$root/package/archive.mfs" "$root/cd/setup" || exit 1
chmod +x "$root/cd/setup"

printf 'Ask_Question = no\n' >"$root/answers"
"$root/cd/setup" --unattended --answers "$root/answers" </dev/null >"$root/out" 2>"$root/err"
status=$?
check "setup exits 0 (was $status: $(cat "$root/err"))" test "$status" -eq 0
check "restart offered and declined" grep -q '^Ask_Question "Restart now to finish?" = no$' "$root/out"
check "warning shown" grep -q '^\[Quillhaven\] Please restart later.$' "$root/err"
check "staging copy beside the library" cmp -s "$root/package/setup/libquill.so" "$system_folder/_libquill.so"
check "library not yet replaced" test "$("$stamp_version" --show "$system_folder/libquill.so")" == 6.0.8.100
check "swap recorded" grep -qF "$system_folder\\libquill.so=$system_folder\\_libquill.so" "$XDG_DATA_HOME/velvetcrane/WININIT.INI"
hook=$XDG_CONFIG_HOME/autostart/velvetcrane-pending.desktop
check "login entry installed" test -f "$hook"
command -v desktop-file-validate >/dev/null && check "login entry valid" desktop-file-validate "$hook"
command=$(sed -n 's/^Exec=//p' "$hook")
check "login entry runs this setup: $command" test "$command" == "\"$root/cd/setup\" \"--run-pending-operations\""

# What the session does at the next login.
eval "$command" >"$root/out" 2>"$root/err"
status=$?
check "pending run exits 0 (was $status: $(cat "$root/err"))" test "$status" -eq 0
check "pending run reports: $(cat "$root/out")" grep -q 'Carried out 1 of 1 pending file operations.' "$root/out"
check "library swapped in" test "$("$stamp_version" --show "$system_folder/libquill.so")" == 6.1.0.5
check "staging copy gone" test ! -e "$system_folder/_libquill.so"
check "nothing left pending" test ! -e "$XDG_DATA_HOME/velvetcrane/WININIT.INI"
check "login entry removed" test ! -e "$hook"
check "swapped-in file still runs" "$system_folder/libquill.so" --help >/dev/null

# The same setup again: the library is as new as the package's, nothing is staged or asked.
"$root/cd/setup" --unattended </dev/null >"$root/out" 2>"$root/err"
check "second run exits 0" test $? -eq 0
check "no restart offered: $(cat "$root/out")" test ! -s "$root/out"
check "nothing staged" test ! -e "$system_folder/_libquill.so" -a ! -e "$hook"

if [[ $failures -gt 0 ]]; then
  echo "--- output"; cat "$root/out"; echo "--- errors"; cat "$root/err"
  exit 1
fi
echo "system_library: passed"

#!/usr/bin/env bash
# Kills `setup` (SIGKILL, no chance to clean up) at MOMENTS evenly spread over a large unattended
# installation (the archive benchmark's 60 MB payload, links and the uninstaller), each time in a
# fresh throw-away home, then runs Uninstall where the log is and counts the runs that left
# anything behind: a file or folder below the home, a menu entry, or the record saying installed.
# At the end one more run shows that it removes the temporary folders the killed runs left.
#
#   bench/install/kill_test.sh [BUILD_DIR] [MOMENTS]     (default: build, 20)
set -uo pipefail

build=$(cd "${1:-build}" && pwd)
moments=${2:-20}
for tool in setup mfs3 make_bench_payload Uninstall record_dump; do
  [[ -x $build/bin/$tool ]] || { echo "missing $build/bin/$tool: build it first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tw-kill-test-XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work/tmp
mkdir -p "$TMPDIR" "$work/setup-files"
unset DISPLAY WAYLAND_DISPLAY

"$build/bin/make_bench_payload" "$work/payload" >/dev/null
printf 'Default default.lng' >"$work/setup-files/Installer.lng"
cp "$build/bin/Uninstall" "$work/setup-files/Uninstall"
cat >"$work/setup-files/default.lng" <<'EOF'
#PID 1 Bench
Yes No Bench Bench is installed already. Re-install?
Ask_Path { Default_Path = "~\\Games\\Bench"; };
Install_Mfs { };
Create_Shortcut { Progname = "bin\\bench"; Description = "Bench"; };
Create_Menuitem { Progname = "bin\\bench"; Description = "Bench"; };
Create_Uninstaller { Description = "Uninstall Bench"; };
EOF
"$build/bin/mfs3" create --quiet "$work/archive.mfs" --setup "$work/setup-files" --payload "$work/payload" >/dev/null
"$build/bin/mfs3" append --quiet "$build/bin/setup" "$work/archive.mfs" "$work/setup" >/dev/null
chmod +x "$work/setup"

fresh_home() {
  rm -rf "$work/home" "$work/config" "$work/data"
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
  mkdir -p "$HOME/Desktop" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
}
left_behind() {
  (cd "$work" && find home data/applications -mindepth 1 ! -path home/Desktop 2>/dev/null | sort)
  "$build/bin/record_dump" | grep INSTALLED
}

# How long a whole installation takes here.
fresh_home
start=$(date +%s%N)
"$work/setup" --unattended </dev/null >/dev/null 2>&1 || { echo "the installation itself fails" >&2; exit 1; }
total_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "a whole installation takes ${total_ms} ms; killing it at $moments moments over that time"

clean=0 killed=0
for ((moment = 1; moment <= moments; moment++)); do
  fresh_home
  delay_ms=$((total_ms * moment / (moments + 1)))
  "$work/setup" --unattended </dev/null >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [[ $? -eq 137 ]] && ended="killed" || ended="had ended"
  [[ $ended == killed ]] && killed=$((killed + 1))
  folder=$HOME/Games/Bench
  files=$(find "$folder" -type f 2>/dev/null | wc -l)
  how="nothing installed yet"
  if [[ -f $folder/Installed.hid ]]; then
    uninstaller=$folder/Uninstall
    [[ -x $uninstaller ]] || uninstaller=$build/bin/Uninstall
    (cd "$folder" && "$uninstaller" --unattended) </dev/null >"$work/uninstall.out" 2>&1
    how="Uninstall: exit $?"
  fi
  left=$(left_behind)
  if [[ -z $left ]]; then
    clean=$((clean + 1))
    printf 'moment %2d (%5d ms, %s): %4d files were there, %s, nothing left\n' "$moment" "$delay_ms" "$ended" "$files" \
      "$how"
  else
    printf 'moment %2d (%5d ms, %s): %4d files were there, %s, LEFT:\n%s\n' "$moment" "$delay_ms" "$ended" "$files" "$how" \
      "$(head -n 5 <<<"$left")"
  fi
done
stale=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 | wc -l)
fresh_home
"$work/setup" --unattended </dev/null >/dev/null 2>&1
after=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 | wc -l)
echo "nothing left in $clean of $moments ($killed killed while running); temporary folders of killed runs: $stale, after the next run: $after"
[[ $clean -eq $moments && $after -eq 0 ]]

#!/usr/bin/env bash
# Times unattended installs of the setup package beside `cp -r` of the same files, in one run, each
# into a fresh throw-away home (warm file cache for both). Not a test: figures for people.
#   package/measure_install.sh [PACKAGE [GAME_DIR [RUNS]]]
# defaults: build/package/tumbleweave-setup, build/Tumbleweave, 10 runs.
set -euo pipefail
cd "$(dirname "$0")/.."
package=$(realpath "${1:-build/package/tumbleweave-setup}")
game_dir=$(realpath "${2:-build/Tumbleweave}")
runs=${3:-10}

root=$(mktemp -d "${TMPDIR:-/tmp}/tw-measure-XXXXXX")
trap 'rm -rf "$root"' EXIT
unset DISPLAY WAYLAND_DISPLAY

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
summary() {  # summary NAME TIMES...: median, mean, min, max
  local name=$1
  shift
  printf '%s\n' "$@" | sort -g | awk -v name="$name" '
    { t[NR] = $1; sum += $1 }
    END { median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
          printf "%-22s median %.3f s  mean %.3f s  min %.3f s  max %.3f s  (%d runs)\n",
                 name, median, sum / NR, t[1], t[NR], NR }'
}

install_times=()
copy_times=()
uninstall_times=()
for ((run = 1; run <= runs; run++)); do
  home=$root/$run
  mkdir -p "$home/home" "$home/config" "$home/data" "$home/tmp" "$home/copy"
  export HOME=$home/home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data TMPDIR=$home/tmp

  start=$(now)
  "$package" --unattended </dev/null >/dev/null
  middle=$(now)
  (cd "$game_dir" && cp -r tumbleweave GAMEGFX GameSfx GameMUSIC "$home/copy/")
  end=$(now)
  (cd "$HOME/Games/Tumbleweave" && ./Uninstall -uninstall --unattended </dev/null >/dev/null)
  removed=$(now)

  install_times+=("$(seconds "$start" "$middle")")
  copy_times+=("$(seconds "$middle" "$end")")
  uninstall_times+=("$(seconds "$end" "$removed")")
  rm -rf "$home"
done

bytes=$(cd "$game_dir" && du -cb tumbleweave GAMEGFX GameSfx GameMUSIC | tail -n 1 | cut -f 1)
echo "package $(stat -c %s "$package") bytes; installs $bytes bytes of game and data"
summary "setup --unattended" "${install_times[@]}"
summary "cp -r (same files)" "${copy_times[@]}"
summary "Uninstall --unattended" "${uninstall_times[@]}"

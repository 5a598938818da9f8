#!/usr/bin/env bash
# Speed and memory of a whole unattended installation, beside its peers, in one run:
#   - `setup --unattended` of a self-extracting setup (built with mfs3) carrying the archive
#     benchmark's 60 MB game-like payload, into a fresh folder;
#   - a `makeself --gzip` self-extracting archive of the same files, extracted with --target into
#     a fresh folder;
#   - a plain `cp -r` of the same files.
# Each is run RUNS times (default 3); the best wall time and the largest resident set are shown.
# With --large, a 1 GB payload is installed as well, to show that the resident set stays flat.
#
#   bench/install/run.sh [BUILD_DIR] [--large]
# BUILD_DIR defaults to build/; it needs bin/setup, bin/mfs3 and bin/make_bench_payload.
set -euo pipefail

build=${1:-build}
large=0
[[ ${2:-} == --large || ${1:-} == --large ]] && large=1
[[ $build == --large ]] && build=build
build=$(cd "$build" && pwd)
runs=${RUNS:-3}
for tool in setup mfs3 make_bench_payload; do
  [[ -x $build/bin/$tool ]] || { echo "missing $build/bin/$tool: build it first" >&2; exit 1; }
done
command -v makeself >/dev/null || { echo "makeself is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tw-install-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR"

script() {
  cat <<'EOF'
#PID 1 Bench
Yes No Bench Bench is installed already. Re-install?
Ask_Path { Default_Path = "~\\installed"; };
Install_Mfs { };
EOF
}

# package PAYLOAD OUT [COMPRESS]: a self-extracting setup carrying PAYLOAD.
package() {
  local payload=$1 out=$2 compress=${3:-auto}
  mkdir -p "$work/setup-files"
  printf 'Default default.lng' >"$work/setup-files/Installer.lng"
  script >"$work/setup-files/default.lng"
  "$build/bin/mfs3" create --quiet "$work/archive.mfs" --setup "$work/setup-files" --compress "$compress" \
    --payload "$payload" >/dev/null
  "$build/bin/mfs3" append --quiet "$build/bin/setup" "$work/archive.mfs" "$out" >/dev/null
  rm -f "$work/archive.mfs"
}

# measure NAME CLEANUP COMMAND...: best wall seconds and the largest resident set over the runs.
measure() {
  local name=$1 cleanup=$2
  shift 2
  local best="" rss=0
  for _ in $(seq "$runs"); do
    eval "$cleanup"
    sync
    /usr/bin/time -v -o "$work/time" "$@" >/dev/null 2>"$work/stderr" </dev/null ||
      { echo "$name failed:"; cat "$work/stderr"; exit 1; }
    local seconds kb
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$work/time")
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
    if [[ -z $best ]] || awk "BEGIN {exit !($seconds < $best)}"; then best=$seconds; fi
    ((kb > rss)) && rss=$kb
  done
  printf '%-28s %8.3f s %10d kB max RSS\n' "$name" "$best" "$rss"
  last_seconds=$best
  last_rss=$rss
}

# The record says "installed" after a run; a fresh store per run keeps every run a first install.
fresh_setup_target='rm -rf "$HOME/installed" "$XDG_CONFIG_HOME/velvetcrane"'

echo "== payload"
"$build/bin/make_bench_payload" "$work/payload" >/dev/null
size=$(du -sb "$work/payload" | cut -f1)
files=$(find "$work/payload" -type f | wc -l)
echo "$files files, $((size / 1000000)) MB"
package "$work/payload" "$work/setup"
makeself --gzip --quiet --nox11 "$work/payload" "$work/game.run" "bench payload" true >/dev/null
ls -l "$work/setup" "$work/game.run" | awk '{printf "%-40s %12d bytes\n", $NF, $5}'

echo "== install of the same files ($runs runs each)"
measure "setup --unattended" "$fresh_setup_target" "$work/setup" --unattended
setup_seconds=$last_seconds
measure "makeself --gzip --target" 'rm -rf "$work/makeself-out"' "$work/game.run" --quiet --noexec --nox11 --target "$work/makeself-out"
makeself_seconds=$last_seconds
measure "cp -r" 'rm -rf "$work/copy"' cp -r "$work/payload" "$work/copy"
copy_seconds=$last_seconds
diff -r -x Installed.hid "$work/payload" "$HOME/installed" >/dev/null && echo "setup's files equal the payload" ||
  { echo "setup's files differ from the payload"; exit 1; }
awk -v s="$setup_seconds" -v m="$makeself_seconds" -v c="$copy_seconds" 'BEGIN {
  printf "setup / makeself: %.2f   setup / cp -r: %.2f\n", s / m, s / c }'

if [[ $large -eq 1 ]]; then
  echo "== resident set against payload size (stored entries)"
  rm -rf "$work/copy" "$work/makeself-out" "$work/game.run" "$HOME/installed"
  for megabytes in 64 1024; do
    rm -rf "$work/large" "$HOME/installed" "$XDG_CONFIG_HOME/velvetcrane"
    mkdir -p "$work/large"
    head -c $((megabytes << 20)) /dev/urandom >"$work/large/big.bin"
    package "$work/large" "$work/setup-large" never
    runs=1 measure "setup, ${megabytes} MB payload" "$fresh_setup_target" "$work/setup-large" --unattended
    cmp -s "$work/large/big.bin" "$HOME/installed/big.bin" || { echo "large file differs"; exit 1; }
    rm -f "$work/setup-large"
  done
fi

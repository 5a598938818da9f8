#!/usr/bin/env bash
# Unpacking the generated 60 MB game payload (1,539 files) every way there is, in one run on the
# same files with a warm page cache: `mfs3 extract` and `setup --unattended` (which checks the
# CRC-32 of every file), each on the default threads and on one, beside `cp -r`, `tar x`,
# `gzip -d | tar x`, `zstd -d | tar x` and a `makeself --gzip` installer. Prints the median wall
# time of RUNS runs, its ratio to `cp -r`, and the CPU time; then the decoder alone
# (bench_lzw_decoder) and the peak resident set of `setup` for this payload and, with --large,
# for the same files with one more of 1 GB.
#
#   bench/unpack_peers.sh BUILD_DIR RUNS [BASELINE_BUILD_DIR] [--large]
# A baseline build (for example of an earlier commit) has its mfs3, setup and decoder measured in
# the same run. bench/archive/run.sh and bench/install/run.sh call this.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=$2
baseline=""
large=0
for word in "${@:3}"; do
  if [[ $word == --large ]]; then large=1; else baseline=$(cd "$word" && pwd); fi
done
for program in setup mfs3 make_bench_payload; do
  [[ -x $build/bin/$program ]] || cmake --build "$build" --target "$program" >/dev/null
done
for tool in gzip zstd tar makeself /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "unpack_peers.sh: '$tool' is needed (scripts/install-deps)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/unpack-bench.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT INT TERM
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$TMPDIR"
cd "$work"

# package SETUP_PROGRAM PAYLOAD OUT: a self-extracting setup that installs PAYLOAD to ~/installed.
package() {
  mkdir -p setup-files
  printf 'Default default.lng' >setup-files/Installer.lng
  printf '%s\n' '#PID 1 Bench' 'Yes No Bench Bench is installed already. Re-install?' \
    'Ask_Path { Default_Path = "~\\installed"; };' 'Install_Mfs { };' >setup-files/default.lng
  "$build/bin/mfs3" create --quiet archive.mfs --setup setup-files --payload "$2" >/dev/null
  "$build/bin/mfs3" append --quiet "$1" archive.mfs "$3" >/dev/null
}

"$build/bin/make_bench_payload" payload >/dev/null
original=$(find payload -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
files=$(find payload -type f | wc -l)
package "$build/bin/setup" payload setup
[[ -z $baseline ]] || package "$baseline/bin/setup" payload setup-baseline
(cd payload && tar cf ../payload.tar .)
gzip -6 -c payload.tar >payload.tar.gz
zstd -q -3 -c payload.tar >payload.tar.zst
makeself --gzip --quiet --nox11 payload game.run "bench payload" true >/dev/null
cat archive.mfs payload.tar payload.tar.gz payload.tar.zst game.run setup >/dev/null  # warm the cache

# measure NAME OUT COMMAND: runs COMMAND (a shell command that writes OUT) $runs times into a
# fresh OUT and a fresh record store; sets wall_NAME and cpu_NAME (medians, ms) and rss_NAME (kB).
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
measure() {
  local name=$1 out=$2 command=$3 walls="" cpus="" rss=0
  for _ in $(seq "$runs"); do
    rm -rf "$out" "$XDG_CONFIG_HOME/velvetcrane" && sync
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f "%U %S %M" -o timing sh -c "$command" >/dev/null 2>errors </dev/null ||
      { echo "$name failed: $(cat errors)" >&2; exit 1; }
    end=$(date +%s%N)
    walls+="$(((end - start) / 1000)) "
    cpus+="$(awk '{ printf "%d", ($1 + $2) * 1000000 }' timing) "
    rss=$(awk -v r="$rss" '{ print ($3 > r ? $3 : r) }' timing)
  done
  printf -v "wall_$name" '%s' "$(tr ' ' '\n' <<<"$walls" | grep . | median)"
  printf -v "cpu_$name" '%s' "$(tr ' ' '\n' <<<"$cpus" | grep . | median)"
  printf -v "rss_$name" '%s' "$rss"
}

measure copy out "cp -r payload out"
measure tar out "mkdir out && tar xf payload.tar -C out"
measure gzip out "mkdir out && gzip -d -c payload.tar.gz | tar xf - -C out"
measure zstd out "mkdir out && zstd -q -d -c payload.tar.zst | tar xf - -C out"
measure makeself out "./game.run --quiet --noexec --nox11 --target out"
measure mfs out "'$build/bin/mfs3' extract --quiet archive.mfs out"
measure mfs1 out "'$build/bin/mfs3' extract --quiet --threads 1 archive.mfs out"
measure setup "$HOME/installed" "./setup --unattended"
diff -r -x Installed.hid payload "$HOME/installed" >/dev/null || { echo "setup's files differ from the payload" >&2; exit 1; }
measure setup1 "$HOME/installed" "./setup --unattended --threads 1"
if [[ -n $baseline ]]; then
  measure base_mfs out "'$baseline/bin/mfs3' extract --quiet archive.mfs out"
  measure base_setup "$HOME/installed" "./setup-baseline --unattended"
fi

echo "payload: $files files, $original bytes; median of $runs runs; $(nproc) CPUs, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-40s %10s %9s %7s %9s\n' "unpacking" "size" "wall ms" "/cp -r" "CPU ms"
row() {
  local name=$1 label=$2 size=$3 wall_var="wall_$1" cpu_var="cpu_$1"
  awk -v label="$label" -v size="$size" -v wall="${!wall_var}" -v cpu="${!cpu_var}" -v copy="$wall_copy" \
    'BEGIN { printf "%-40s %10s %9.1f %7.2f %9.1f\n", label, size, wall / 1000, wall / copy, cpu / 1000 }'
}
size() { stat -c %s "$1"; }
row copy "cp -r" "$original"
row tar "tar x" "$(size payload.tar)"
row gzip "gzip -d | tar x (gzip -6)" "$(size payload.tar.gz)"
row zstd "zstd -d | tar x (zstd -3)" "$(size payload.tar.zst)"
row makeself "makeself --gzip installer" "$(size game.run)"
row mfs "mfs3 extract (default threads)" "$(size archive.mfs)"
row mfs1 "mfs3 extract --threads 1" "$(size archive.mfs)"
row setup "setup --unattended (CRC-32 checked)" "$(size setup)"
row setup1 "setup --unattended --threads 1" "$(size setup)"
if [[ -n $baseline ]]; then
  row base_mfs "baseline mfs3 extract" "$(size archive.mfs)"
  row base_setup "baseline setup --unattended" "$(size setup-baseline)"
fi

decoder() {
  [[ -x $1/bin/bench_lzw_decoder ]] || cmake --build "$1" --target bench_lzw_decoder >/dev/null 2>&1 || return 0
  TW_BENCH_PAYLOAD=$work/payload "$1/bin/bench_lzw_decoder" --benchmark_filter=Expand 2>/dev/null |
    awk -v who="$2" '/^Expand/ { for (i = 1; i <= NF; i++) if ($i ~ /bytes_per_second/) { split($i, v, "="); rate = v[2] }
      printf "decoder alone, one core, %-9s %-16s %s\n", who, $1, rate }'
}
decoder "$build" "this"
[[ -z $baseline ]] || decoder "$baseline" "baseline"

echo "peak resident set of setup --unattended: ${rss_setup} kB with the $((original / 1000000)) MB payload" \
  "(${rss_setup1} kB on one thread)"
if [[ $large -eq 1 ]]; then
  # The same files and one more of about 1 GB, compressible like the game's data: what grows is
  # the payload, not the number of files (each file costs its 1376-byte header and log lines).
  rm -rf out "$HOME/installed"
  cp -r payload large
  find payload -type f -name '*.s8' -print0 | sort -z | xargs -0 cat >pictures
  : >large/big.bin
  while [[ $(stat -c %s large/big.bin) -lt 1000000000 ]]; do cat pictures >>large/big.bin; done
  truncate -s 1000000000 large/big.bin
  package "$build/bin/setup" large setup-large
  runs=1 measure large "$HOME/installed" "./setup-large --unattended"
  cmp -s large/big.bin "$HOME/installed/big.bin" || { echo "the 1 GB file differs" >&2; exit 1; }
  echo "peak resident set of setup --unattended: ${rss_large} kB with the same files and one of 1 GB" \
    "($(du -sm large | cut -f1) MB, $(awk -v w="$wall_large" 'BEGIN { printf "%.1f", w / 1e6 }') s)"
fi

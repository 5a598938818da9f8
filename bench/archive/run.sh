#!/bin/sh
# Expands a generated ~60 MB game payload with the installer's archive code (mfs3 extract:
# Mfs_File + Lzw_Decoder) and, in the same run on the same files, with gzip -d | tar x,
# uncompress | tar x and cp -r; prints sizes, ratios and median times as a table.
#
# Usage: bench/archive/run.sh [BUILD_DIR] [RUNS] [BASELINE_BUILD_DIR]   (default: build, 5 runs)
# With a baseline build (for example one of an earlier commit), its mfs3 extract is measured in
# the same run on the same archive, so a change to the unpacking path shows beside the old figure.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
baseline=${3:-}
[ -z "$baseline" ] || [ -x "$baseline/bin/mfs3" ] || { echo "run.sh: no $baseline/bin/mfs3" >&2; exit 1; }
for program in mfs3 make_bench_payload; do
  [ -x "$build/bin/$program" ] || cmake --build "$build" --target "$program" >/dev/null
done
for tool in gzip compress uncompress tar; do
  command -v "$tool" >/dev/null || { echo "run.sh: '$tool' is needed (Debian: gzip, ncompress, tar)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/archive-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work"

"$build/bin/make_bench_payload" payload >/dev/null
original=$(find payload -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
files=$(find payload -type f | wc -l)
"$build/bin/mfs3" create payload.mfs --quiet --payload payload >/dev/null
(cd payload && tar cf ../payload.tar .)
gzip -6 -c payload.tar >payload.tar.gz
compress -b12 -c payload.tar >payload.tar.Z

command -v /usr/bin/time >/dev/null 2>&1 || { echo "run.sh: GNU time (/usr/bin/time) is needed (Debian: time)" >&2; exit 1; }

# Runs the shell command $2 $runs times into an emptied folder out/ (emptied untimed) and sets
# wall_$1 and cpu_$1 to the median wall time and the median CPU time (user + system, children
# included) in milliseconds.
measure() {
  : >walls
  : >cpus
  i=0
  while [ $i -lt "$runs" ]; do
    rm -rf out && mkdir out && sync
    /usr/bin/time -f "%e %U %S" -o timing sh -c "$2"
    awk '{ printf "%d\n", $1 * 1000 }' timing >>walls
    awk '{ printf "%d\n", ($2 + $3) * 1000 }' timing >>cpus
    i=$((i + 1))
  done
  eval "wall_$1=$(sort -n walls | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')"
  eval "cpu_$1=$(sort -n cpus | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')"
}

mfs_extract="'$build/bin/mfs3' extract payload.mfs out --quiet"

# Warm the page cache, and make sure the archive gives back the very same files.
rm -rf out && mkdir out && sh -c "$mfs_extract" && diff -r payload out >/dev/null ||
  { echo "run.sh: mfs3 extract did not reproduce the payload" >&2; exit 1; }
cat payload.tar.gz payload.tar.Z >/dev/null

measure mfs "$mfs_extract"
[ -z "$baseline" ] || measure baseline "'$baseline/bin/mfs3' extract payload.mfs out --quiet"
measure gzip "gzip -d -c payload.tar.gz | tar xf - -C out"
measure compress "uncompress -c payload.tar.Z | tar xf - -C out"
measure copy "cp -r payload/. out/"

size() { stat -c %s "$1"; }
s_mfs=$(size payload.mfs)
s_gzip=$(size payload.tar.gz)
s_compress=$(size payload.tar.Z)

echo "payload: $files files, $original bytes; median of $runs runs; $(nproc) CPUs, load $(cut -d' ' -f1 /proc/loadavg)"
printf '%-28s %10s %6s %8s %8s %6s %8s %8s\n' "expansion" "size" "ratio" "wall ms" "MB/s" "/gzip" "CPU ms" "/gzip"
row() {
  awk -v name="$1" -v size="$2" -v wall="$3" -v cpu="$4" -v orig="$original" -v gw="$wall_gzip" -v gc="$cpu_gzip" 'BEGIN {
    rate = 0; if (wall > 0) rate = orig / wall / 1000
    cpu_ratio = 0; if (gc > 0) cpu_ratio = cpu / gc
    printf "%-28s %10d %6.3f %8d %8.0f %6.2f %8d %6.2f\n", name, size, size / orig, wall, rate, wall / gw, cpu, cpu_ratio }'
}
row "mfs3 extract (Lzw_Decoder)" "$s_mfs" "$wall_mfs" "$cpu_mfs"
[ -z "$baseline" ] || row "mfs3 extract, baseline" "$s_mfs" "$wall_baseline" "$cpu_baseline"
row "gzip -d | tar x (gzip -6)" "$s_gzip" "$wall_gzip" "$cpu_gzip"
row "uncompress | tar x (-b12)" "$s_compress" "$wall_compress" "$cpu_compress"
row "cp -r" "$original" "$wall_copy" "$cpu_copy"
awk -v mw="$wall_mfs" -v cw="$wall_copy" -v mc="$cpu_mfs" -v cc="$cpu_copy" \
  'BEGIN { cpu_ratio = 0; if (cc > 0) cpu_ratio = mc / cc; printf "mfs3 extract / cp -r: %.2f wall, %.2f CPU\n", mw / cw, cpu_ratio }'

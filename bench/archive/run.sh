#!/bin/sh
# Expands a generated ~60 MB game payload with the installer's archive code (mfs3 extract:
# Mfs_File + Lzw_Decoder) and, in the same run on the same files, with gzip -d | tar x,
# uncompress | tar x and cp -r; prints sizes, ratios and median times as a table.
#
# Usage: bench/archive/run.sh [BUILD_DIR] [RUNS]   (default: build, 5 runs)
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
runs=${2:-5}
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
original=$(du -sb payload | cut -f1)
files=$(find payload -type f | wc -l)
"$build/bin/mfs3" create payload.mfs --quiet --payload payload >/dev/null
(cd payload && tar cf ../payload.tar .)
gzip -6 -c payload.tar >payload.tar.gz
compress -b12 -c payload.tar >payload.tar.Z

now() { date +%s%N; }

# Median wall time in ms of $runs runs of "$@"; the target folder is emptied (untimed) before each.
median_ms() {
  times=""
  i=0
  while [ $i -lt "$runs" ]; do
    rm -rf out && mkdir out && sync
    start=$(now)
    "$@"
    end=$(now)
    times="$times $(( (end - start) / 1000000 ))"
    i=$((i + 1))
  done
  echo $times | tr ' ' '\n' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

mfs_extract() { "$build/bin/mfs3" extract payload.mfs out --quiet; }
gzip_tar() { gzip -d -c payload.tar.gz | tar xf - -C out; }
compress_tar() { uncompress -c payload.tar.Z | tar xf - -C out; }
copy_tree() { cp -r payload/. out/; }

# Warm the page cache, and make sure the archive gives back the very same files.
mfs_extract_check() { rm -rf out && mkdir out && mfs_extract && diff -r payload out >/dev/null; }
mfs_extract_check || { echo "run.sh: mfs3 extract did not reproduce the payload" >&2; exit 1; }
cat payload.tar.gz payload.tar.Z >/dev/null

t_mfs=$(median_ms mfs_extract)
t_gzip=$(median_ms gzip_tar)
t_compress=$(median_ms compress_tar)
t_copy=$(median_ms copy_tree)

size() { stat -c %s "$1"; }
s_mfs=$(size payload.mfs)
s_gzip=$(size payload.tar.gz)
s_compress=$(size payload.tar.Z)

echo "payload: $files files, $original bytes; median of $runs runs; $(nproc) CPUs"
printf '%-28s %12s %7s %9s %9s %9s\n' "expansion" "size" "ratio" "time ms" "MB/s" "vs gzip"
row() {
  awk -v name="$1" -v size="$2" -v ms="$3" -v orig="$original" -v gz="$t_gzip" 'BEGIN {
    ratio = size == "-" ? "-" : sprintf("%.3f", size / orig)
    rate = ms > 0 ? orig / ms / 1000 : 0
    printf "%-28s %12s %7s %9d %9.0f %9.2f\n", name, size, ratio, ms, rate, ms / gz }'
}
row "mfs3 extract (Lzw_Decoder)" "$s_mfs" "$t_mfs"
row "gzip -d | tar x (gzip -6)" "$s_gzip" "$t_gzip"
row "uncompress | tar x (-b12)" "$s_compress" "$t_compress"
row "cp -r" "$original" "$t_copy"
awk -v m="$t_mfs" -v c="$t_copy" 'BEGIN { printf "mfs3 extract / cp -r: %.2f\n", m / c }'

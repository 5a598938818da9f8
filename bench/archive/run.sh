#!/bin/sh
# Expands the generated ~60 MB game payload with the installer's archive code (mfs3 extract, and
# setup --unattended) beside cp -r, tar x, gzip -d | tar x, zstd -d | tar x and a makeself --gzip
# installer, all in one run on the same files, and times the decoder alone (bench_lzw_decoder).
# See bench/unpack_peers.sh for what is printed.
#
# Usage: bench/archive/run.sh [BUILD_DIR] [RUNS] [BASELINE_BUILD_DIR]   (default: build, 5 runs)
# With a baseline build (for example one of an earlier commit), its mfs3 extract, setup and
# decoder are measured in the same run on the same archive.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
exec "$root/bench/unpack_peers.sh" "${1:-$root/build}" "${2:-5}" ${3:+"$3"}

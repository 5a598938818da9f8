#!/usr/bin/env bash
# Speed and memory of a whole unattended installation beside its peers, in one run: the same
# table as bench/archive/run.sh (setup --unattended on the default threads and on one, mfs3
# extract, cp -r, tar x, gzip -d | tar x, zstd -d | tar x, makeself --gzip), the decoder alone,
# and the peak resident set of setup; with --large also for a 1 GB payload, to show that it
# stays flat.
#
#   bench/install/run.sh [BUILD_DIR] [--large] [--baseline BASELINE_BUILD_DIR]
# RUNS (default 5) sets the number of runs of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
extra=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --large) extra+=(--large) ;;
    --baseline) extra+=("$2"); shift ;;
    *) build=$1 ;;
  esac
  shift
done
exec "$root/bench/unpack_peers.sh" "$build" "${RUNS:-5}" "${extra[@]}"

#!/bin/bash
# Kills the files writer at random moments, ROUNDS times, and checks after each kill that both
# files are there whole: never a file of the wrong size or a mix of two saves.
# Usage: kill_test.sh WRITER ROUNDS
set -u
writer=$1
rounds=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$writer" once "$folder" || { echo "the writer cannot save in $folder"; exit 1; }
for ((round = 1; round <= rounds; ++round)); do
  "$writer" write "$folder" &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 40 + 1)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  if ! "$writer" check "$folder"; then
    echo "round $round: the files are damaged"
    ls -l "$folder"
    exit 1
  fi
done
left=$(find "$folder" -name '*.new-*' | wc -l)
echo "$rounds kills: both files whole every time; $left unfinished new files left beside them"

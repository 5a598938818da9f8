#!/bin/sh
# The game keeps a match played on the real clock as a replay, plays it back to the same last
# screen, and refuses the replay once one byte of it is changed.
#   replay_end_to_end.sh GAME WORK-FOLDER
set -eu
game=$1
work=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$work"
mkdir -p "$work/home"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
export XDG_DATA_HOME="$work/home/data" TMPDIR="$work/home"
replays="$XDG_DATA_HOME/tumbleweave/replays"

# Player one does nothing; the computer plays player two. The round ends after about 30 s of play,
# so the number of frames needed depends on the machine's speed: more are tried until it ends.
frames=50000
replay=
for try in 1 2 3 4; do
  rm -rf "$replays"
  "$game" --window --two-players 10:10 --computer --rounds 1 --seed 7 --frames "$frames" \
    --screenshot "$work/live.png" || fail "the game failed while playing"
  replay=$(find "$replays" -name '*.replay' 2>/dev/null | head -n 1)
  [ -n "$replay" ] && break
  frames=$((frames * 2))
done
[ -n "$replay" ] || fail "no replay was kept after $frames frames"
case "$replay" in
  *_two-players_10-vs-computer-10_player-*-wins-*.replay) ;;
  *) fail "unexpected replay name $replay" ;;
esac
recorded=$(sed -n 's/^frames //p' "$replay")
steps=$(sed -n '/^frames /,/^end /p' "$replay" | awk 'NF >= 3 { print $3 }' | sort -u | wc -l)
[ "$steps" -gt 100 ] || fail "the frame times did not vary ($steps different ones)"
echo "kept $replay: $recorded frames, $steps different frame times"

"$game" --window --replay "$replay" --frames "$recorded" --screenshot "$work/back.png" ||
  fail "the replay was not played back"
if [ "$recorded" -eq "$frames" ]; then
  cmp "$work/live.png" "$work/back.png" || fail "the replay's last screen differs from the game's"
  echo "the replay's last screen is the game's"
fi

cp "$replay" "$work/damaged.replay"
size=$(wc -c < "$work/damaged.replay")
printf 'x' | dd of="$work/damaged.replay" bs=1 seek=$((size / 2)) conv=notrunc 2> /dev/null
if "$game" --window --replay "$work/damaged.replay" --frames 10 2> "$work/damaged.txt"; then
  fail "a damaged replay was played"
fi
grep -q "damaged" "$work/damaged.txt" || fail "no message for a damaged replay: $(cat "$work/damaged.txt")"
echo "a damaged replay is refused: $(cat "$work/damaged.txt")"

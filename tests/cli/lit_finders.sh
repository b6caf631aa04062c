#!/usr/bin/env bash
# A lit-room scene scanned with each line finder: the brightness one finds nothing to scan, the
# colour ones scan it; and the finder options' bad values.
# usage: lit_finders.sh PATH_TO_ORVAN_CLI
set -uo pipefail
cli=$1
source "$(dirname "$0")/expect.sh"

s=$work/lit
expect 0 "frames 0..9 show the room with the laser off" "$cli" simulate "$s" --lit --size 240x180 --frames 40
scan() { "$cli" scan "$s/frames" --markers "$s/markers.mcf" --texture 0..9 "$@"; }
expect 0 "wrote 0 points" scan --xyz "$work/b.xyz" --finder brightness
for finder in laser-colour laser-minus-texture; do
  out=$(scan --xyz "$work/$finder.xyz" --finder "$finder" 2>&1)
  points=$(echo "$out" | sed -n 's/^wrote \([0-9]*\) points.*/\1/p')
  if [ -z "$points" ] || [ "$points" -lt 1000 ]; then
    echo "FAIL: $finder scanned ${points:-no} points"
    failures=$((failures + 1))
  fi
done
expect 0 "frame,index,position" "$cli" lines "$s/frames" --finder laser-minus-texture --texture 0..9 --laser red

expect 2 "--finder takes brightness, laser-colour or laser-minus-texture" scan --xyz "$work/o.xyz" --finder colour
expect 2 "--laser takes red, green or blue" scan --xyz "$work/o.xyz" --finder laser-colour --laser yellow
expect 2 "needs --texture FIRST..LAST" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" \
  --finder laser-minus-texture
expect 2 "needs --texture FIRST..LAST" "$cli" lines "$s/frames" --finder laser-minus-texture
expect 1 "the input has only 40 frames" "$cli" lines "$s/frames" --finder laser-minus-texture --texture 35..44

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "lit finders: all checks passed"

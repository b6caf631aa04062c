#!/usr/bin/env bash
# Runs orvan-cli markers make: the marker file of a simulated scene made again from its values
# scans the same, "Using Calibrator" fills the middle depth, and refused input gives its message.
# usage: markers.sh PATH_TO_ORVAN_CLI
set -uo pipefail
cli=$1
source "$(dirname "$0")/expect.sh"

"$cli" simulate "$work/scene" --size 96x80 --frames 12 > /dev/null || exit 1
s=$work/scene
# The scene's three marker lines as --line options: XA,YA,XB,YB,ZA,ZB from each file line.
mapfile -t lines < <(tr -d '\r' < "$s/markers.mcf" |
  awk '{ o = NR == 1 ? 4 : 0; printf "%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", $(o+1), $(o+2), $(o+4), $(o+5), $(o+3), $(o+6) }')
expect 0 "wrote $work/m.mcf" "$cli" markers make --sweep vertical --line "${lines[0]}" --line "${lines[1]}" \
  --line "${lines[2]}" -o "$work/m.mcf"
if ! cmp -s "$s/markers.mcf" "$work/m.mcf"; then
  echo "FAIL: the marker file made from the scene's values differs from the scene's"
  failures=$((failures + 1))
fi
expect 0 "points" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/a.xyz"
expect 0 "points" "$cli" scan "$s/frames" --markers "$work/m.mcf" --xyz "$work/b.xyz"
if [ ! -s "$work/a.xyz" ] || ! cmp -s "$work/a.xyz" "$work/b.xyz"; then
  echo "FAIL: scanning with the made markers gave other points"
  failures=$((failures + 1))
fi

expect 0 "Marker Middle Set: A (300, 10) Z 200, B (300, 90) Z 200" "$cli" markers make --sweep vertical \
  --line 100,10,100,90,7,7 --line 300,10,300,90,-1.5,2 --line 500,10,500,90,7,7 --calibrator -o "$work/c.mcf"
expect 0 "Marker Bottom Set: A (500, 10) Z 0" "$cli" markers make --sweep horizontal \
  --line 100,10,100,90,7,7 --line 300,10,300,90,-1.5,2 --line 500,10,500,90,7,7 --calibrator -o "$work/c.mcf"
if [ "$(head -c 8 "$work/c.mcf")" != "1 2 1 1 " ]; then
  echo "FAIL: a horizontal sweep is not written as direction 2"
  failures=$((failures + 1))
fi

ok=(--line 1,2,3,4,0,0 --line 1,2,3,4,0,0)
expect 2 "Z 3A refuses \"1.5.2\"" "$cli" markers make --sweep vertical "${ok[@]}" --line 1,2,3,4,1.5.2,0 -o "$work/d.mcf"
expect 2 "Z 3B Is Not a Number" "$cli" markers make --sweep vertical "${ok[@]}" --line 1,2,3,4,0,- -o "$work/d.mcf"
expect 2 "Z 3A refuses \"1e3\"" "$cli" markers make --sweep vertical "${ok[@]}" --line 1,2,3,4,1e3,0 -o "$work/d.mcf"
expect 2 "--line takes AX,AY,BX,BY,ZA,ZB" "$cli" markers make --sweep vertical "${ok[@]}" --line 1,2,3,0,0 -o "$work/d.mcf"
expect 2 "exactly three --line" "$cli" markers make --sweep vertical "${ok[@]}" -o "$work/d.mcf"
expect 2 "--sweep takes vertical or horizontal" "$cli" markers make --sweep up "${ok[@]}" --line 1,2,3,4,0,0 -o "$work/d.mcf"
expect 2 "option --o is required" "$cli" markers make --sweep vertical "${ok[@]}" --line 1,2,3,4,0,0
if [ -e "$work/d.mcf" ]; then
  echo "FAIL: refused input wrote a marker file"
  failures=$((failures + 1))
fi
expect 1 "Saving of Marker Configuration File Failed" "$cli" markers make --sweep vertical "${ok[@]}" \
  --line 1,2,3,4,0,0 -o "$work/no/d.mcf"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "markers command: all checks passed"

#!/usr/bin/env bash
# Runs orvan-cli scan as a whole session: the plain scan gives the frame scan's points (the demo
# scans through it), the texture grab, the stacked grab and the isolation level search, and
# their bad ranges.
# usage: scan_session.sh PATH_TO_ORVAN_CLI
set -uo pipefail
cli=$1
source "$(dirname "$0")/expect.sh"

"$cli" demo --keep "$work/demo" --size 160x120 --frames 40 > /dev/null || exit 1
s=$work/demo
"$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/plain.xyz" > /dev/null 2>&1
if ! cmp -s "$s/scan.xyz" "$work/plain.xyz"; then
  echo "FAIL: the session scan's points differ from the frame scan's"
  failures=$((failures + 1))
fi

expect 0 "texture written to $work/data/tex" "$cli" scan "$s/frames" --markers "$s/markers.mcf" -o "$work/t.osc" \
  --texture 0..9
[ -s "$work/data/tex" ] || { echo "FAIL: no texture picture"; failures=$((failures + 1)); }
expect 0 "frames:             30" "$cli" scan "$s/frames" --markers "$s/markers.mcf" -o "$work/t.osc" --texture 0..9
expect 0 "frames:             20" "$cli" scan "$s/frames" --markers "$s/markers.mcf" -o "$work/t.osc" \
  --texture 0..9 --stack 10..19 --data-folder "$work/other"
[ -s "$work/other/data/tex" ] || { echo "FAIL: no texture picture in --data-folder"; failures=$((failures + 1)); }
expect 0 "isolation level " "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/i.xyz" --auto-isolation

expect 1 "a texture grab takes 10 frames" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" \
  --texture 0..8
expect 1 "the input has only 40 frames" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" \
  --texture 35..44
expect 1 "must follow frame 9" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" \
  --texture 0..9 --stack 9..19
expect 2 "--texture takes FIRST..LAST" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" \
  --texture 9..0
expect 2 "--stack takes FIRST..LAST" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" \
  --stack 3

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "scan session: all checks passed"

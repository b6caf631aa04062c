#!/bin/sh
# window_scan.sh ORVAN ORVAN_CLI WORK SHOTS: runs inside a virtual X server (xvfb-run).
set -eu
orvan=$1
cli=$2
work=$3
shots=$4
rm -rf "$work"
mkdir -p "$work" "$shots"
cd "$work"

fail() {
    echo "window_scan: $*" >&2
    exit 1
}

# The synthetic camera's scene and its markers, at the two sizes used below.
"$cli" simulate --size 640x480 --frames 2 scene640 > /dev/null
"$cli" simulate --frames 2 scene720 > /dev/null

# 1. A recorded sweep scanned in the window and by orvan-cli: the same depths.
"$cli" record --seconds 4 --size 640x480 sweep.avi > /dev/null
"$orvan" --run-scan sweep.avi --markers scene640/markers.mcf --sweep vertical --band wide --isolation 80 \
    --first-frame 10 --data-folder window -o window.osc || fail "the window's file scan failed"
"$cli" scan sweep.avi --markers scene640/markers.mcf --sweep vertical --band wide --isolation 80 \
    --texture 0..9 --data-folder cli -o cli.osc > /dev/null
"$cli" export window.osc window.xyz > /dev/null
"$cli" export cli.osc cli.xyz > /dev/null
points=$(wc -l < window.xyz)
[ "$points" -gt 1000 ] || fail "the window's scan holds only $points points"
cmp -s window.xyz cli.xyz || fail "the window's depths differ from orvan-cli's"

# 2. The synthetic camera live: "Use Previous" markers, Reset, Grab Texture, Start Scan, the
# sweep, Pause (screenshots), Finish Scan.
mkdir -p live/data
cp scene720/markers.mcf live/data/mcf
"$orvan" --run-scan "Synthetic Scanner" --data-folder live --seconds 6 --sweep vertical --band wide \
    --isolation 80 --screenshots "$shots" -o live.osc || fail "the live scan failed"
"$cli" export live.osc live.xyz > /dev/null
points=$(wc -l < live.xyz)
[ "$points" -gt 1000 ] || fail "the live scan holds only $points points"
for shot in markers-set camera-overlays paused-green-dots; do
    [ -s "$shots/$shot.png" ] || fail "no screenshot $shot.png"
done

# 3. A run that cannot work says why and fails.
if "$orvan" --run-scan no-such-file.avi --markers scene640/markers.mcf -o x.osc 2> error.txt; then
    fail "a missing video file did not fail"
fi
grep -q "no video file or camera named" error.txt || fail "unexpected failure text: $(cat error.txt)"
echo "window_scan: $points live points, file scan equal to orvan-cli's"

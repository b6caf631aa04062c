#!/usr/bin/env bash
# Runs the calibrated mode of orvan-cli on a small studio scene: simulate --studio, calibrate
# camera on its photos, scan --camera into points in millimetres, and the messages of what it
# refuses (another frame size, a board the walls do not carry, missing options).
# usage: calibrated_scan.sh PATH_TO_ORVAN_CLI
set -uo pipefail
cli=$1
source "$(dirname "$0")/expect.sh"

s=$work/studio
expect 0 "frames 0..9 show the room with the laser off" "$cli" simulate "$s" --studio --frames 24 --photos 12
expect 0 "RMS reprojection:" "$cli" calibrate camera "$s/photos" --board 9x6 --square 25 -o "$work/camera.yml"
grep -q "^image_width: 640$" "$work/camera.yml" || { echo "FAIL: camera.yml lacks the frame width"; failures=$((failures + 1)); }
# The data folder keeps one calibration per camera and frame size.
expect 0 "calibration/Studio-640x480.yml" "$cli" calibrate camera "$s/photos/photo00.bmp" "$s/photos/photo01.bmp" \
  "$s/photos/photo02.bmp" "$s/photos/photo03.bmp" --data-folder "$work/data" --camera-name Studio
[ -s "$work/data/calibration/Studio-640x480.yml" ] || { echo "FAIL: no calibration in the data folder"; failures=$((failures + 1)); }

expect 0 "laser planes:       24 accepted" "$cli" scan "$s/frames" --texture 0..9 --camera "$work/camera.yml" \
  --wall-board 6x10 --wall-square 25 --sweep vertical --isolation 40 --xyz "$work/points.xyz" --ply "$work/points.ply"
[ -s "$work/points.xyz" ] || { echo "FAIL: no points written"; failures=$((failures + 1)); }
grep -q "^comment unit mm" "$work/points.ply" || { echo "FAIL: the PLY file does not say its unit"; failures=$((failures + 1)); }
# Every point lies in front of the camera, between the object (about 400 mm) and the walls' far edges.
if ! tr -d '\r' < "$work/points.xyz" | awk '{ if ($3 + 0 < 350 || $3 + 0 > 720) bad++ } END { exit bad > 0 }'; then
  echo "FAIL: points with a depth outside 350..720 mm"
  failures=$((failures + 1))
fi

# The scan file records the unit and the camera; info reads them back.
expect 0 "wrote $work/scan.osc" "$cli" scan "$s/frames" --texture 0..9 --camera "$work/camera.yml" \
  --wall-board 6x10 --isolation 40 -o "$work/scan.osc"
expect 0 "Point Unit: millimetres (calibrated camera 640x480" "$cli" info "$work/scan.osc"
[ "$(head -c 2 "$work/scan.osc")" = "2 " ] || { echo "FAIL: the calibrated scan file is not version 2"; failures=$((failures + 1)); }

# Its exports name the millimetre where the format can: as the readers of other programs see it.
for ext in dxf dae ply obj; do
  expect 0 "" "$cli" export "$work/scan.osc" "$work/model.$ext"
done
/usr/bin/python3 - "$work" << 'PY' || failures=$((failures + 1))
import sys
work = sys.argv[1]
problems = []
import ezdxf
if ezdxf.readfile(work + "/model.dxf").header.get("$INSUNITS") != 4:
    problems.append("the DXF drawing's $INSUNITS is not 4 (millimetres)")
import collada
if abs(collada.Collada(work + "/model.dae").assetInfo.unitmeter - 0.001) > 1e-12:
    problems.append("the COLLADA asset's unit is not 0.001 m")
if b"comment unit mm" not in open(work + "/model.ply", "rb").read(400):
    problems.append("the PLY header does not say its unit")
if b"# unit mm" not in open(work + "/model.obj", "rb").read(400):
    problems.append("the OBJ file does not say its unit")
for p in problems:
    print("FAIL: " + p)
sys.exit(1 if problems else 0)
PY

# A calibration of another frame size is refused.
sed 's/^image_width: 640$/image_width: 1280/; s/^image_height: 480$/image_height: 720/' "$work/camera.yml" > "$work/hd.yml"
expect 1 "holds for 1280x720 frames, these are 640x480" "$cli" scan "$s/frames" --texture 0..9 --camera "$work/hd.yml" \
  --wall-board 6x10 --xyz "$work/x.xyz"
expect 1 "neither wall" "$cli" scan "$s/frames" --texture 0..9 --camera "$work/camera.yml" --wall-board 7x5 --xyz "$work/x.xyz"
expect 2 "--texture FIRST..LAST is required" "$cli" scan "$s/frames" --camera "$work/camera.yml" --wall-board 6x10 --xyz "$work/x.xyz"
expect 2 "--wall-board takes" "$cli" scan "$s/frames" --texture 0..9 --camera "$work/camera.yml" --wall-board 6 --xyz "$work/x.xyz"
expect 1 "at least 3 photos" "$cli" calibrate camera "$s/photos/photo00.bmp" -o "$work/one.yml"
expect 2 "what to calibrate" "$cli" calibrate lens "$s/photos" -o "$work/c.yml"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all calibrated scan checks passed"

#!/usr/bin/env bash
# Runs orvan-cli's scan commands on good and bad input and checks each exit code and message.
# usage: bad_input.sh PATH_TO_ORVAN_CLI
set -uo pipefail
cli=$1
source "$(dirname "$0")/expect.sh"

expect 0 "wrote 12 frames" "$cli" simulate "$work/scene" --size 96x80 --frames 12
s=$work/scene
expect 1 "not an empty folder" "$cli" simulate "$s" --size 96x80 --frames 12
expect 2 "--object takes" "$cli" simulate "$work/other" --object cube
expect 2 "--size takes" "$cli" simulate "$work/other" --size 10x80
expect 0 "frames accumulated: 12" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/out.xyz"
expect 0 "coverage" "$cli" compare "$work/out.xyz" "$s"
expect 0 "frame,index,position" "$cli" lines "$s/frames"

# Missing and damaged input.
expect 1 "does not exist" "$cli" scan "$work/missing" --markers "$s/markers.mcf" --xyz "$work/o.xyz"
mkdir "$work/empty"
expect 1 "no .bmp frames" "$cli" scan "$work/empty" --markers "$s/markers.mcf" --xyz "$work/o.xyz"
expect 1 "cannot open marker file" "$cli" scan "$s/frames" --markers "$work/missing.mcf" --xyz "$work/o.xyz"
printf '1 1 1 1  1.0\r\n' > "$work/short.mcf"
expect 1 "Opening Marker Configuration File Failed" \
  "$cli" scan "$s/frames" --markers "$work/short.mcf" --xyz "$work/o.xyz"
expect 2 "--markers is required" "$cli" scan "$s/frames" --xyz "$work/o.xyz"
expect 2 "--xyz is required" "$cli" scan "$s/frames" --markers "$s/markers.mcf"
expect 2 "--band takes" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" --band huge
expect 2 "--isolation takes" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" --isolation 300
expect 2 "--area takes" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/o.xyz" --area 1,2,3
expect 1 "cannot create" "$cli" scan "$s/frames" --markers "$s/markers.mcf" --xyz "$work/no/such/o.xyz"

# A damaged frame and a frame of another size stop the scan with the frame's name.
cp -r "$s/frames" "$work/damaged"
head -c 300 "$s/frames/frame00005.bmp" > "$work/damaged/frame00005.bmp"
expect 1 "truncated BMP picture" "$cli" scan "$work/damaged" --markers "$s/markers.mcf" --xyz "$work/o.xyz"
expect 1 "truncated BMP picture" "$cli" lines "$work/damaged"
"$cli" simulate "$work/small" --size 80x80 --frames 1 > /dev/null
cp -r "$s/frames" "$work/mixed"
cp "$work/small/frames/frame00000.bmp" "$work/mixed/frame00007x.bmp"
expect 1 "is 80 x 80 pixels, the first is 96 x 80" \
  "$cli" scan "$work/mixed" --markers "$s/markers.mcf" --xyz "$work/o.xyz"

# Frames larger than a scan file can hold are refused before the scan starts.
"$cli" simulate "$work/big" --size 4096x2160 --frames 1 > /dev/null
expect 1 "frame size 4096 x 2160 has more than the 8294400 cells a scan can hold" \
  "$cli" scan "$work/big/frames" --markers "$work/big/markers.mcf" -o "$work/big.osc"

# compare with unreadable inputs.
expect 1 "cannot open" "$cli" compare "$work/missing.xyz" "$s"
printf '1 2\r\n' > "$work/bad.xyz"
expect 1 "bad.xyz" "$cli" compare "$work/bad.xyz" "$s"
expect 1 "not a depth map" "$cli" compare "$work/out.xyz" "$s/markers.mcf"

if [ "$failures" != 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"

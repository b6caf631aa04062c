#!/usr/bin/env bash
# Runs orvan-cli's scan file commands (scan -o, info, convert) on good and bad files and checks
# each exit code and message.
# usage: scan_files.sh PATH_TO_ORVAN_CLI
set -uo pipefail
cli=$1
source "$(dirname "$0")/expect.sh"

"$cli" simulate "$work/scene" --size 96x80 --frames 12 > /dev/null || exit 1
s=$work/scene
expect 0 "wrote $work/a.osc" "$cli" scan "$s/frames" --markers "$s/markers.mcf" -o "$work/a.osc"
expect 0 "wrote $work/a.omd" "$cli" scan "$s/frames" --markers "$s/markers.mcf" -o "$work/a.omd" --xyz "$work/a.xyz"
expect 2 "-o needs a scan file" "$cli" scan "$s/frames" --markers "$s/markers.mcf" -o "$work/a.txt"
expect 1 "Saving of OSC file Failed" "$cli" scan "$s/frames" --markers "$s/markers.mcf" -o "$work/no/a.osc"
points=$(grep -c . "$work/a.xyz")
expect 0 "Camera Resolution: 96x80" "$cli" info "$work/a.osc"
expect 0 "Points: $points" "$cli" info "$work/a.omd"
expect 0 "wrote $work/b.omd" "$cli" convert "$work/a.osc" "$work/b.omd"
expect 0 "wrote $work/b.osc" "$cli" convert "$work/b.omd" "$work/b.osc"
if ! cmp -s "$work/a.osc" "$work/b.osc"; then
  # The only difference the two loads may make: one more blank before the device name each.
  if [ "$(head -n 1 "$work/b.osc")" != "$(head -n 1 "$work/a.osc" | sed 's/\r$/  \r/')" ] ||
     ! cmp -s <(tail -n +2 "$work/a.osc") <(tail -n +2 "$work/b.osc"); then
    echo "FAIL: osc -> omd -> osc changed more than the device name's blank"
    failures=$((failures + 1))
  fi
fi

printf '3 0 0 0 80 96 0 0 0 0 0 0 cam\r\n' > "$work/v3.osc"
expect 1 "Version: 3 (not supported)" "$cli" info "$work/v3.osc"
printf 'not packed' > "$work/bad.omd"
expect 1 "the packed data is damaged" "$cli" info "$work/bad.omd"
: > "$work/empty.osc"
expect 1 "line 1: expected the file version, found the end of the file" "$cli" info "$work/empty.osc"
expect 1 "cannot open" "$cli" convert "$work/missing.osc" "$work/c.omd"
expect 2 "neither a scan file" "$cli" convert "$work/a.osc" "$work/c.obj"
expect 2 "one scan (.osc) or model (.omd) file" "$cli" info

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "scan file commands: all checks passed"

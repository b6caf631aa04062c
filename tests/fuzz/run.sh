#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer) in their own build folder and runs
# each for a bounded time (ORVAN_FUZZ_SECONDS, 20 by default) from a small generated seed
# corpus. Fails on any crash, leak or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v clang++ > /dev/null; then
  echo "fuzz: clang++ not found; skipped"
  exit 0
fi
seconds=${ORVAN_FUZZ_SECONDS:-20}
dir=build-fuzz
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAN_FUZZ=ON \
  -DORVAN_SANITIZE=address -DORVAN_GUI=OFF -DORVAN_PLATFORM=OFF -DORVAN_BENCH=OFF > /dev/null
targets=$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/_fuzz\.cpp$//')
cmake --build "$dir" -j "$(nproc)" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seeds: small valid files of each kind (a scan without its thumbnail block stays small).
python3 - "$work" <<'PY'
import os, sys, zlib
work = sys.argv[1]
def seed(target, name, data):
    d = os.path.join(work, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)
def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode()
w, h = 4, 3
texture = ["%d %d %d" % (x * 60, y * 80, 32) for y in range(h) for x in range(w)]
points = ["%d %s -3.5 %d %d" % (x, y + 0.25, y, 1 + (x % 2)) for y in range(h) for x in range(w) if (x + y) % 2 == 0]
head = "1 0 0 0 %d %d 0 0 0 0 0 0 Camera" % (h, w)
thumb = ["-19000 2 2", "1 2 3", "4 5 6", "7 8 9", "10 11 12"]
scan = crlf([head, "2 2 3  3.00000000000000E+0001 0 0", "12 43 12 255 127 24", "1 1 640 480 0 1 0 0 1"]
            + thumb + texture + ["-15000"] + points)
model = crlf([head, "2 2 3 0 0 0", "12 43 12 255 127 24", "-1 1 -1 -1 1 1 1 1 1 1 -10000",
              "1 1 640 480 2048 1 0 0 1"] + thumb + texture + ["-15000"] + points)
seed("scan_file", "scan", scan)
seed("scan_file", "scan-lf", scan.replace(b"\r\n", b"\n"))
seed("model_text", "model", model)
seed("packed_model", "model", zlib.compress(model, 9))
seed("packed_model", "model-fast", zlib.compress(model, 1))
e23 = " 5.00000000000000E-0001"
settings = [" ".join([e23] * 6)] * 9 + ["-1 -1 -1 -1 -1 0 0"] * 2 + \
    ["2", "3", "2", "2", "2", "1", "1", "2", "1", "1", "1", "0", "1", e23, "0", "0", e23, "0", "0", e23,
     "1", "8", "10", "1", "100", "2", "0", "0", "0"]
seed("general_settings", "gsf", crlf(settings))
PY
# Seeds kept as files: tests/fuzz/seeds/NAME/ for fuzz_NAME.
for t in $targets; do
  mkdir -p "$work/$t"
  if [ -d "tests/fuzz/seeds/$t" ]; then
    cp tests/fuzz/seeds/"$t"/* "$work/$t/"
  fi
done

for t in $targets; do
  echo "== fuzz_$t for ${seconds} s"
  mkdir -p "$work/corpus-$t"
  if ! ASAN_OPTIONS=detect_leaks=1 "$dir/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 \
    -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$work/" "$work/corpus-$t" "$work/$t" > "$work/log-$t" 2>&1; then
    tail -n 60 "$work/log-$t"
    echo "fuzz_$t failed"
    exit 1
  fi
  grep -E "^#[0-9]+ +DONE" "$work/log-$t" || tail -n 2 "$work/log-$t"
done
echo "== fuzzers ran clean"

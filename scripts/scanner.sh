#!/usr/bin/env bash
# Builds the scanner's window (the orvan target and what it links, nothing else) and starts it.
# Arguments go to the program: scripts/scanner.sh [scan.osc | model.omd]
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target orvan
# The update checker sits beside the program when it has been built (Check for Updates).
exec build/app/orvan "$@"

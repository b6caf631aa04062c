#!/usr/bin/env bash
# Builds the scanner's window (the orvan target and what it links) and the update checker it
# starts, nothing else, and starts the window.
# Arguments go to the program: scripts/scanner.sh [scan.osc | model.omd]
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target orvan VersionScout
exec build/app/orvan "$@"

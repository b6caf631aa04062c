#!/usr/bin/env bash
# Builds the scanner's window (the orvan target and what it links) and the update checker it
# starts, nothing else, and starts the window.
# Arguments go to the program: scripts/scanner.sh [scan.osc | model.omd]
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# A new build folder is optimised as the test build is (-O2) but without debug information, which
# takes about a quarter of the compile time; a folder that exists keeps the type it was made with,
# so a later start does not rebuild it.
configure=()
if [ ! -f build/CMakeCache.txt ]; then
  configure=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")
fi
cmake -S . -B build -G Ninja "${configure[@]}" > /dev/null
cmake --build build -j "$(nproc)" --target orvan VersionScout
exec build/app/orvan "$@"

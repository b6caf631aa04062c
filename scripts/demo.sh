#!/usr/bin/env bash
# Builds orvan-cli and runs its demo: simulate a scene, scan it, compare with the truth.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
build/cli/orvan-cli demo "$@"

#!/usr/bin/env bash
# Builds the Debian package from a build folder: scripts/package.sh [FOLDER] (default build).
# Builds only the programs and libraries the package holds, then checks it with lintian when
# lintian is there. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
dir=${1:-build}
cmake -S . -B "$dir" -G Ninja -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
cmake --build "$dir" -j "$(nproc)" --target orvan orvan-cli VersionScout orvan-properties orvan-thumbnailer \
  oscThumbExt omdPropSheet oscPropSheet omdThumbExt orvan_package_docs
rm -f "$dir"/orvan_*.deb
(cd "$dir" && cpack -G DEB > cpack.log) || { cat "$dir/cpack.log"; exit 1; }
deb=$(ls "$dir"/orvan_*.deb)
if command -v lintian > /dev/null; then
  # Errors fail; warnings and notes are shown.
  lintian --fail-on error --suppress-tags-from-file scripts/lintian-suppressed "$deb" >&2
fi
echo "$deb"

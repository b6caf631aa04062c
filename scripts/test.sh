#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the core tests once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded tests under ThreadSanitizer,
# then the Debian package (built, checked with lintian, installed, run and removed where the
# machine allows it), then the fuzzers. Installs the test tools first (quiet when they are there).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh --tests
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=$(nproc)

echo "== build and test"
# The tests are asked for by name: a folder first made by scripts/scanner.sh has them off.
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVAN_TESTS=ON -DORVAN_BENCH=ON
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600

echo "== address and undefined-behaviour sanitizers"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DORVAN_SANITIZE=address,undefined \
  -DORVAN_GUI=OFF -DORVAN_PLATFORM=OFF -DORVAN_BENCH=OFF -DORVAN_TESTS=ON
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 900 -LE "slow|thread"

if ctest --test-dir build -N -L thread | grep -q "Total Tests: [1-9]"; then
  echo "== thread sanitizer"
  # Only the thread test programs (named *_thread) are built here.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVAN_SANITIZE=thread \
    -DORVAN_GUI=OFF -DORVAN_PLATFORM=OFF -DORVAN_BENCH=OFF -DORVAN_TESTS=ON > /dev/null
  cmake --build build-tsan -j "$jobs" --target \
    $(ninja -C build-tsan -t targets all | grep -o '^orvan_tests_[a-z_]*_thread' | sort -u)
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L thread
fi

echo "== Debian package"
deb=$(scripts/package.sh build | tail -1)
if [ "$(id -u)" -eq 0 ] || sudo -n true 2> /dev/null; then
  if dpkg -s orvan > /dev/null 2>&1; then
    echo "(the install test needs a machine without the package installed: skipped)"
  else
    tests/install/install_test.sh "$deb"
  fi
else
  echo "(the install test needs root or sudo without a password: skipped)"
fi

if [ -x tests/fuzz/run.sh ]; then
  echo "== fuzzers"
  tests/fuzz/run.sh
fi
echo "== all tests passed"

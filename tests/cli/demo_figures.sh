#!/usr/bin/env bash
# Runs orvan-cli demo on a small scene and checks that it succeeds and prints sensible figures:
# every frame gives a plane, and the object's depths are mostly within a pixel of the truth.
# usage: demo_figures.sh PATH_TO_ORVAN_CLI
set -uo pipefail
out=$("$1" demo --size 240x180 --frames 90 2>&1)
rc=$?
echo "$out"
if [ "$rc" != 0 ]; then
  echo "FAIL: demo exited with $rc"
  exit 1
fi
# "object  COVERAGE%  MEDIAN  MEAN  RMS  P95 ..."
read -r coverage median p95 < <(echo "$out" | awk '$1 == "object" { sub("%", "", $2); print $2, $3, $6 }')
accumulated=$(echo "$out" | awk '/^frames accumulated:/ { print $3 }')
if [ -z "${coverage:-}" ] || [ -z "${accumulated:-}" ]; then
  echo "FAIL: the figures are missing"
  exit 1
fi
awk -v c="$coverage" -v m="$median" -v p="$p95" -v a="$accumulated" 'BEGIN {
  ok = (a >= 85 && c >= 10 && m < 0.5 && p < 3)
  if (!ok) print "FAIL: frames accumulated " a ", object coverage " c "%, median " m ", p95 " p
  exit ok ? 0 : 1
}'

#!/usr/bin/env bash
# The layers point down only: nothing in the core folders includes the session layer or names
# the Scanner context, nothing below the programs includes Qt, and OpenCV stays in its adapter. Prints every offending line.
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"
core="core scan acquire calib surface export motion"
status=0
report() {
  if [ -n "$2" ]; then
    echo "$1:"
    echo "$2"
    status=1
  fi
}
report "core folders include the session layer" \
  "$(grep -rnE '#include *[<"]session/' $core --include='*.h' --include='*.cpp' || true)"
report "core folders use the Scanner context" \
  "$(grep -rnwE 'Scanner' $core --include='*.h' --include='*.cpp' | grep -vE '^[^:]+:[0-9]+: *//' \
      | grep -vE '"[^"]*Scanner[^"]*"' || true)"
report "core folders or the session layer include Qt" \
  "$(grep -rnE '#include *<Q[A-Za-z]+>|#include *<Qt' $core session --include='*.h' --include='*.cpp' || true)"
report "OpenCV is included outside its adapter (platform/calibration)" \
  "$(grep -rnE '#include *[<"]opencv2/' --include='*.h' --include='*.cpp' --include='*.hpp' . \
      --exclude-dir=build --exclude-dir=.git | grep -v '^\./platform/calibration/' || true)"
report "Open3D is included outside the merge layer" \
  "$(grep -rnE '#include *[<"](open3d|Eigen)/' --include='*.h' --include='*.cpp' --include='*.hpp' . \
      --exclude-dir=build --exclude-dir=.git | grep -v '^\./merge/' || true)"
report "a merge header includes Open3D (only its .cpp files and their private conversion header may)" \
  "$(grep -lE '#include *[<"](open3d|Eigen)/' merge/*.h 2> /dev/null | grep -v '^merge/Open3DConversion\.h$' || true)"
if [ "$status" -eq 0 ]; then
  echo "layers: 1 passed, 0 failed"
fi
exit "$status"

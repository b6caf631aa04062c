#!/usr/bin/env bash
# Installs the Debian 12 packages the scanner needs to build and run:
#   scripts/setup-debian.sh            the scanner (orvan, orvan-cli, the update checker)
#   scripts/setup-debian.sh --package  and the Debian package check (lintian)
#   scripts/setup-debian.sh --tests    and every tool the tests use (scripts/test.sh calls this)
# Packages already installed are not asked for again: a second run is quick and quiet.
set -euo pipefail

scanner=(
  build-essential cmake ninja-build pkg-config ccache ca-certificates
  qt6-base-dev libqt6opengl6-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools
  libavformat-dev libavcodec-dev libavdevice-dev libswscale-dev libavutil-dev libswresample-dev
  zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libcurl4-openssl-dev libhidapi-dev libusb-1.0-0-dev
  libglu1-mesa-dev libgl1-mesa-dri xdg-utils shared-mime-info
  # Camera calibration: OpenCV's core, imgproc and calib3d only (the libopencv-dev meta package
  # would bring every other OpenCV module as well).
  libopencv-core-dev libopencv-imgproc-dev libopencv-calib3d-dev
  # Merging views into one model: alignment and Poisson fusion (orvan-cli merge links it).
  libopen3d-dev
)
package=(lintian)
tests=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
  ffmpeg mesa-utils xvfb xauth python3 openssl libfile-mimeinfo-perl libxml2-utils
  assimp-utils view3dscene python3-ezdxf python3-collada opencollada-tools
  dbus at-spi2-core python3-pyatspi
)

wanted=("${scanner[@]}")
case "${1:-}" in
  "") ;;
  --package) wanted+=("${package[@]}") ;;
  --tests) wanted+=("${package[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [--package | --tests]" >&2; exit 2 ;;
esac

missing=()
for name in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$name" 2> /dev/null | grep -q "install ok installed"; then
    missing+=("$name")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing ${#missing[@]} packages: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" > /dev/null

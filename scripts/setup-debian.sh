#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the programs need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake ninja-build pkg-config ccache git ca-certificates \
  qt6-base-dev libqt6opengl6-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools \
  libavformat-dev libavcodec-dev libavdevice-dev libswscale-dev libavutil-dev libswresample-dev ffmpeg \
  zlib1g-dev libdeflate-dev libjpeg62-turbo-dev libcurl4-openssl-dev libhidapi-dev libusb-1.0-0-dev \
  libglu1-mesa-dev libgl1-mesa-dri mesa-utils xvfb xauth \
  libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev \
  python3 openssl shared-mime-info xdg-utils libfile-mimeinfo-perl lintian \
  assimp-utils view3dscene python3-ezdxf python3-collada opencollada-tools libxml2-utils \
  > /dev/null

#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Safe to run twice.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libstb-dev
  libsdl2-dev libegl-dev libgles-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  fonts-dejavu-core xvfb xauth python3
  # The browser build and its real-browser tests (scripts/web.sh, tests/web/).
  emscripten nodejs chromium
  # The fuzz targets (scripts/fuzz.sh).
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm comes with some nodejs builds and is Debian's own package with others.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

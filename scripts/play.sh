#!/usr/bin/env bash
# Installs what is missing, builds and starts the game in a window at the splash screen.
# Without a display it says so and plays the built-in tour headless, writing screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target groundworks
exe=build/release/src/app/groundworks
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
echo "play: no display found; playing the built-in tour headless instead" >&2
mkdir -p out/captures
exec "$exe" --headless --script scenarios/tour.gw --capture out/captures --capture-every 2 "$@"

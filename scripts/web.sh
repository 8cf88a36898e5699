#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the web preset into build/web/ and
# serves it on 127.0.0.1 (with the headers its threads need), printing the address.
#   scripts/web.sh            build and serve (PORT=8080 by default; Ctrl-C stops)
#   scripts/web.sh --build    only build, then exit
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
case "${1:-}" in
  --build) build_only=1 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--build]" >&2; exit 2 ;;
esac
./scripts/setup.sh
# Debian's emscripten finds its JavaScript helpers only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"
[ "$build_only" -eq 1 ] && exit 0
exec python3 scripts/web_server.py build/web "${PORT:-8080}"

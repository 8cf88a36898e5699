#!/usr/bin/env bash
# The long kill test: builds the release game, then kills it with SIGKILL while it writes its
# store, KILLS times (default 1000) over a few stores at once, and prints the figures
# (unreadable stores, values gone backwards, the worst loss in seconds).
#
#   scripts/kill-test.sh [KILLS]        GW_KILL_PARALLEL: stores killed at once (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${GW_BUILD_JOBS:-6}" --target groundworks
python3 tools/killtest/kill_test.py --exe build/release/src/app/groundworks \
  --kills "${1:-1000}" --parallel "${GW_KILL_PARALLEL:-4}" --frames 200

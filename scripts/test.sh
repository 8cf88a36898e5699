#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the sanitizer build (unit tests and
# scripted play-throughs), the browser build in a real browser, then the ThreadSanitizer build
# of the threaded code's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The folders include one another only along the arrows of the README's folder map.
python3 scripts/check_includes.py
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"
./scripts/web_test.sh
# Kill test, short: the game killed while it writes its store (scripts/kill-test.sh: 1,000).
python3 tools/killtest/kill_test.py --exe build/debug/src/app/groundworks --kills 30 --parallel 3 --frames 4
# Fuzz smoke: each libFuzzer target for a few seconds (scripts/fuzz.sh runs them long).
./scripts/fuzz.sh "${GW_FUZZ_SMOKE_SECONDS:-5}"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_threads 2>/dev/null || {
  # No threaded tests yet: nothing to build.
  if grep -q "test_threads" build/tsan/build.ninja 2>/dev/null; then exit 1; fi
  echo "no threaded tests"
  exit 0
}
TSAN_OPTIONS="halt_on_error=1" ctest --preset tsan -j "$jobs"

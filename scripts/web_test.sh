#!/usr/bin/env bash
# Builds the browser build and runs the real-browser tests (tests/web/) in Debian's chromium,
# driven by npm's playwright-core (which never downloads a browser of its own). Screenshots of
# every step, each page's console and the measured figures go to build/web-test-output/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/web.sh --build
out="$PWD/build/web-test-output"
rm -rf "$out"
mkdir -p "$out"
cd tests/web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
GW_WEB_TEST_OUT="$out" node --test
echo "web tests: screenshots and figures in $out"
cat "$out/figures.txt"

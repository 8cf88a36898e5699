#!/usr/bin/env bash
# Makes the golden images again from the current build (after an intended change of the
# looks): the render fixtures' frames, every machine's portrait and the site corner, into
# tests/engine/render/golden/. Look at them before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug -j 4 --target test_engine_render test_machines
export GW_UPDATE_GOLDEN=1
build/debug/tests/test_engine_render --gtest_filter='*GoldenFrame*'
build/debug/tests/test_machines --gtest_filter='*Desktop33*'
unset GW_UPDATE_GOLDEN
# Both flavours must match what was written.
build/debug/tests/test_engine_render --gtest_filter='*GoldenFrame*'
build/debug/tests/test_machines
git status --short tests/engine/render/golden/

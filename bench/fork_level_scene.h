#pragma once
// The scene several benchmarks measure: the Fork mode's traffic level, the busiest gameplay scene.
#include <benchmark/benchmark.h>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/persist/prefs.h"

namespace gw::bench {

inline void selectForkLevel(int level) {
  prefs().setInt("ForkLevelActive", 1);
  prefs().setInt("ModeGlowNo", 0);
  prefs().setInt("modeIs", 1);
  prefs().setInt("CurrentLevels", level);
}

// Quiet log, fresh class state, level 5 loaded; false (and the benchmark skipped) if it failed.
inline bool loadBusiestForkLevel(benchmark::State& state, Engine& engine) {
  log::setQuiet(true);
  resetClassState();
  selectForkLevel(5);
  if (engine.loadNow("_GamePlayMode1")) return true;
  state.SkipWithError("scene failed to load");
  return false;
}

}  // namespace gw::bench

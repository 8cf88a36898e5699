// The largest gameplay scene: loading it (again, as the next level does, and the first time),
// and one frame of play (physics, components, schedules).
#include <benchmark/benchmark.h>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/parsed_file_cache.h"
#include "engine/persist/prefs.h"
#include "engine/physics/physics_world.h"
#include "platform/drive_input.h"

namespace gw {
namespace {

void selectForkLevel(int level) {
  prefs().setInt("ForkLevelActive", 1);
  prefs().setInt("ModeGlowNo", 0);
  prefs().setInt("modeIs", 1);
  prefs().setInt("CurrentLevels", level);
}

// Loads the scene again and again; `keepParsed` false drops what earlier loads parsed first.
void loadRepeatedly(benchmark::State& state, bool keepParsed) {
  log::setQuiet(true);
  resetClassState();
  Engine engine;
  PhysicsWorld physics(engine);
  selectForkLevel(5);
  for (auto _ : state) {
    if (!keepParsed) parsed_files::clear();
    if (!engine.loadNow("_GamePlayMode1")) state.SkipWithError("scene failed to load");
  }
}

// Again, as the next level of the mode does.
void LoadGameplayScene(benchmark::State& state) { loadRepeatedly(state, true); }
BENCHMARK(LoadGameplayScene)->Unit(benchmark::kMillisecond);

// With nothing parsed kept from earlier loads: the first level of a run.
void LoadGameplaySceneFirstTime(benchmark::State& state) { loadRepeatedly(state, false); }
BENCHMARK(LoadGameplaySceneFirstTime)->Unit(benchmark::kMillisecond);

// A traffic level with the truck driving: the busiest frame the game has.
void GameplayFrame(benchmark::State& state) {
  log::setQuiet(true);
  resetClassState();
  Engine engine;
  PhysicsWorld physics(engine);
  selectForkLevel(5);
  if (!engine.loadNow("_GamePlayMode1")) {
    state.SkipWithError("scene failed to load");
    return;
  }
  DriveInput::setScripted(0.6f, 0.1f);
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  DriveInput::clearScripted();
  state.counters["objects"] = static_cast<double>(engine.objects().size());
}
BENCHMARK(GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

// The largest gameplay scene: loading it (the run's first load, the scene's first, second and
// later loads in a run), and one frame of play (physics, components, schedules).
#include <benchmark/benchmark.h>

#include "fork_level_scene.h"
#include "app/heap_setup.h"
#include "engine/core/bounded_read.h"
#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/parsed_file_cache.h"
#include "engine/physics/physics_world.h"
#include "platform/drive_input.h"

namespace gw {
namespace {

// On the heap the game runs on (set up the same way, before any static set-up): with the C
// library's defaults, a load's large blocks go back to the kernel after every load and fault in
// again at the next.
[[gnu::constructor(101)]] void prepareHeapFirst() { prepareHeap(); }

// What earlier loads left that the next one may use.
enum class Kept {
  Nothing,        // the run's first load: the scene and its prefabs read, parsed and built
  Prefabs,        // the scene's first load in a run: its prefabs parsed and built by an earlier load
  SceneText,      // the scene's second load: the same bytes again, built, kept and copied
  SceneAndBuild,  // the third and later loads: the kept build copied
};

// Loads the scene again and again, each time dropping what `kept` does not name first.
void loadRepeatedly(benchmark::State& state, Kept kept) {
  log::setQuiet(true);
  resetClassState();
  Engine engine;
  PhysicsWorld physics(engine);
  bench::selectForkLevel(5);
  for (auto _ : state) {
    if (kept != Kept::SceneAndBuild) engine.dropSceneTemplate();
    if (kept == Kept::Prefabs) parsed_files::clear(parsed_files::Kind::Scene);
    if (kept == Kept::Nothing) {
      parsed_files::clear();
      engine.dropPrefabBuilds();
    }
    if (!engine.loadNow("_GamePlayMode1")) state.SkipWithError("scene failed to load");
  }
}

// The first level start of a mode in a run: the scene file read, parsed and built, its prefabs
// parsed once per run (by an earlier load of another scene). The figure the 4 ms target is about.
void LoadGameplaySceneFirst(benchmark::State& state) { loadRepeatedly(state, Kept::Prefabs); }
BENCHMARK(LoadGameplaySceneFirst)->Unit(benchmark::kMillisecond);

// The mode's second level start: the same bytes again, so the build is kept and a copy attached.
void LoadGameplaySceneSecond(benchmark::State& state) { loadRepeatedly(state, Kept::SceneText); }
BENCHMARK(LoadGameplaySceneSecond)->Unit(benchmark::kMillisecond);

// Every later level start of the mode: the files read and compared, the kept build copied.
void LoadGameplaySceneRepeated(benchmark::State& state) {
  loadRepeatedly(state, Kept::SceneAndBuild);
}
BENCHMARK(LoadGameplaySceneRepeated)->Unit(benchmark::kMillisecond);

// With nothing kept from earlier loads: the first load of a run.
void LoadGameplaySceneFirstInRun(benchmark::State& state) { loadRepeatedly(state, Kept::Nothing); }
BENCHMARK(LoadGameplaySceneFirstInRun)->Unit(benchmark::kMillisecond);

// Only the reading of the scene's text into a tree: the part of a level start that grows with
// the file's size.
void ParseGameplayScene(benchmark::State& state) {
  std::string text, error;
  if (!readFileBounded(std::filesystem::path(GW_SOURCE_ROOT) / "scenes" / "_GamePlayMode1.json",
                       64u << 20, text, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    JsonTree tree;
    if (!readJson(text, 200, tree).ok) state.SkipWithError("scene did not parse");
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseGameplayScene)->Unit(benchmark::kMicrosecond);

// A traffic level with the truck driving: the busiest frame the game has.
void GameplayFrame(benchmark::State& state) {
  Engine engine;
  PhysicsWorld physics(engine);
  if (!bench::loadBusiestForkLevel(state, engine)) return;
  DriveInput::setScripted(0.6f, 0.1f);
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  DriveInput::clearScripted();
  state.counters["objects"] = static_cast<double>(engine.objects().size());
}
BENCHMARK(GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

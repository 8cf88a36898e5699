// The follow camera's look-out for walls: one sphere cast through the static solids of the
// largest gameplay scene, as the camera makes each frame, and the same in an empty scene.
#include <benchmark/benchmark.h>

#include "fork_level_scene.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_cast.h"
#include "engine/physics/physics_world.h"

namespace gw {
namespace {

void cast(benchmark::State& state, Engine& engine) {
  int hits = 0;
  for (auto _ : state) {
    auto h = castSphere(engine, {0, 2, 10}, {0, 0.3f, -1}, 8.5f, 0.4f);
    hits += h ? 1 : 0;
    benchmark::DoNotOptimize(h);
  }
  state.counters["objects"] = static_cast<double>(engine.objects().size());
  benchmark::DoNotOptimize(hits);
}

void CameraCastGameplayScene(benchmark::State& state) {
  Engine engine;
  PhysicsWorld physics(engine);
  if (!bench::loadBusiestForkLevel(state, engine)) return;
  engine.step(1.0 / 60);
  cast(state, engine);
}
BENCHMARK(CameraCastGameplayScene)->Unit(benchmark::kMicrosecond);

void CameraCastEmptyScene(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  PhysicsWorld physics(engine);
  cast(state, engine);
}
BENCHMARK(CameraCastEmptyScene)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace gw

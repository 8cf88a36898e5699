// Frame step, scheduling and scene loading of the engine core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "core_components.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

namespace gw::bench {
GW_COMPONENT(Spinner);
GW_COMPONENT(Idle);

// 10,000 live components with a frame hook (plus 10,000 without, which must cost nothing).
static void FrameStep(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* o = engine.createObject("o");
    o->addComponent<Spinner>();
    if (state.range(1)) o->addComponent<Idle>();
  }
  engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameStep)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

// Per-component cost of the frame hooks as the list grows; with shuffled=1 the hooks run in an
// order unrelated to where their components sit on the heap. The figure should stay flat.
static void FrameHooksScale(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<std::shared_ptr<SceneObject>> staged;
  staged.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto o = std::make_shared<SceneObject>(engine, "o");
    o->addComponent<Spinner>();
    staged.push_back(std::move(o));
  }
  if (state.range(1)) std::shuffle(staged.begin(), staged.end(), std::mt19937(7));
  engine.attach(staged);
  staged.clear();
  engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameHooksScale)
    ->ArgNames({"n", "shuffled"})
    ->Args({1000, 0})
    ->Args({50000, 0})
    ->Args({1000, 1})
    ->Args({50000, 1})
    ->Unit(benchmark::kMicrosecond);

// Only idle components: the frame cost must not grow with them.
static void FrameStepIdleOnly(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.createObject("o")->addComponent<Idle>();
  for (auto _ : state) engine.step(1.0 / 60);
}
BENCHMARK(FrameStepIdleOnly)->Arg(10)->Arg(10000)->Unit(benchmark::kNanosecond);

// 10,000 calls pending, one falling due each frame (and re-scheduled, so the queue stays full).
class Refresher : public Component {
 public:
  void Due() { schedule("Due", 10000.0 / 60.0); }
  static void describe(TypeBuilder& t) { t.op("Due", &Refresher::Due); }
};
GW_COMPONENT(Refresher);

static void SchedulerOneDuePerFrame(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < 10000; ++i) {
    auto* r = engine.createObject("r")->addComponent<Refresher>();
    r->schedule("Due", (i + 1) / 60.0);
  }
  for (auto _ : state) engine.step(1.0 / 60);
}
BENCHMARK(SchedulerOneDuePerFrame)->Unit(benchmark::kNanosecond);

std::string bigScene(int objects) {
  std::ostringstream s;
  s << "{ \"objects\": [\n";
  for (int i = 0; i < objects; ++i) {
    s << (i ? ",\n" : "") << "{ \"id\": \"o" << i << "\", \"name\": \"Object" << i
      << "\", \"position\": [" << i << ", 0, 1], \"rotation\": [0, " << (i % 360) << ", 0],"
      << " \"components\": [ { \"type\": \"Idle\", \"value\": " << i
      << ", \"links\": [ { \"ref\": \"o" << (i / 2) << "\" } ] } ] }";
  }
  s << "\n] }\n";
  return s.str();
}

static void LoadScene2000(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  std::string text = bigScene(2000);
  for (auto _ : state) {
    SceneLoader loader(engine);
    auto staged = loader.loadText(text, "bench.json");
    engine.attach(staged);
    state.PauseTiming();
    engine.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadScene2000)->Unit(benchmark::kMillisecond);

// Load cost per object should not grow with the file: 2,000 against 20,000 objects.
static void LoadScenePerObject(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::string text = bigScene(n);
  for (auto _ : state) {
    SceneLoader loader(engine);
    auto staged = loader.loadText(text, "bench.json");
    engine.attach(staged);
    state.PauseTiming();
    staged.clear();
    engine.clear();
    state.ResumeTiming();
  }
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LoadScenePerObject)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace gw::bench

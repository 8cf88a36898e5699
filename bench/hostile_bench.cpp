// How long hostile scene files take to be refused, and the memory the process peaks at: each
// must end within a few seconds and a few hundred megabytes (the limits in scene_limits.h).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_limits.h"
#include "engine/core/scene_loader.h"

namespace gw::bench {
namespace {

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

void refuse(benchmark::State& state, const std::string& text, const std::string& root) {
  log::setQuiet(true);
  Engine engine;
  if (!root.empty()) engine.setContentRoot(root);
  for (auto _ : state) {
    try {
      SceneLoader(engine).loadText(text, "hostile.json");
      state.SkipWithError("the hostile scene loaded");
    } catch (const SceneError&) {
    }
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_rss_mb"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Seven levels of prefabs placing ten of the next (ten million objects if expanded).
void PrefabBomb(benchmark::State& state) {
  refuse(state, R"({"objects": [{"id": "bomb", "prefab": "Bomb0"}]})",
         GW_BENCH_DATA "/../tests/engine/core/fixtures");
}
BENCHMARK(PrefabBomb)->Unit(benchmark::kMillisecond);

// Values nested far too deep, objects nested far too deep, and a file just over the size limit.
void DeepValue(benchmark::State& state) {
  refuse(state,
         R"({"objects": [{"id": "x", "components": [{"type": "Text", "text": )" +
             std::string(100000, '[') + std::string(100000, ']') + "}]}]}",
         "");
}
BENCHMARK(DeepValue)->Unit(benchmark::kMillisecond);

void DeepObjects(benchmark::State& state) {
  refuse(state,
         R"({"objects": [)" + repeat(R"({"id": "o", "children": [)", 100000) +
             repeat("]}", 100000) + "]}",
         "");
}
BENCHMARK(DeepObjects)->Unit(benchmark::kMillisecond);

void OversizedFile(benchmark::State& state) {
  refuse(state,
         R"({"objects": [{"id": "x", "name": ")" +
             std::string(scene_limits::kMaxFileBytes, 'a') + R"("}]})",
         "");
}
BENCHMARK(OversizedFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw::bench

// Making the built meshes of a gameplay scene at load: the scene with the most renderers of
// built shapes, every one of its meshes made from nothing (no GL: the geometry alone).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_library.h"

namespace gw {
namespace {

void BM_BuildMeshesOfBusiestGameplayScene(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  engine.setContentRoot(GW_SOURCE_ROOT);
  std::string best;
  size_t most = 0;
  for (const std::string& name : engine.buildList()) {
    if (name.rfind("_GamePlayMode", 0) != 0 || !engine.loadNow(name)) continue;
    MeshLibrary count;
    if (size_t n = count.prepare(engine); n > most || best.empty()) {
      most = n;
      best = name;
    }
  }
  if (best.empty() || !engine.loadNow(best)) return state.SkipWithError("no gameplay scene loads");
  size_t meshes = 0, vertices = 0;
  for (auto _ : state) {
    MeshLibrary library;
    library.prepare(engine);
    meshes = library.size();
    vertices = 0;
    for (size_t i = 0; i < library.size(); ++i)
      vertices += library.entry(int(i)).data.vertices.size() / 8;
    benchmark::DoNotOptimize(vertices);
  }
  state.SetLabel(best + ": " + std::to_string(most) + " renderers, " + std::to_string(meshes) +
                 " meshes, " + std::to_string(vertices) + " vertices");
}
BENCHMARK(BM_BuildMeshesOfBusiestGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

// Offscreen frames at 1280x720 of the work levels whose sites have rock heaps and sand or
// gravel piles, from the level's own camera at its start: what stones and heaps cost a frame.
// The argument is the mode: 2 sand loading, 3 rock picking, 4 loader rocks, 5 road piles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "render_report.h"
#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/persist/prefs.h"
#include "engine/render/egl_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_target.h"

namespace gw {
namespace {

constexpr int kW = 1280, kH = 720;

struct WorkLevel {
  const char* flag;
  int level;
};
// By mode; the level indices of the screenshots of each mode's work.
const WorkLevel kWorkLevels[6] = {{},
                                  {},
                                  {"ExcavatorLevelActive", 4},
                                  {"RockpickingLevelActive", 1},
                                  {"LoaderLevelActive", 1},
                                  {"RoadRollerLevelActive", 1}};

void BM_RenderWorkSite(benchmark::State& state) {
  log::setQuiet(true);
  resetClassState();
  const int mode = int(state.range(0));
  prefs().setInt("ForkLevelActive", 0);
  prefs().setInt(kWorkLevels[mode].flag, 1);
  prefs().setInt("ModeGlowNo", mode - 1);
  prefs().setInt("modeIs", mode);
  prefs().setInt("CurrentLevels", kWorkLevels[mode].level);
  std::string error;
  std::unique_ptr<EglContext> ctx = EglContext::create(error);
  RenderTarget target;
  if (!ctx || !target.resize(ctx->api(), kW, kH))
    return state.SkipWithError(("no offscreen GL: " + error).c_str());
  Engine engine;
  engine.setContentRoot(GW_SOURCE_ROOT);
  const std::string scene = "_GamePlayMode" + std::to_string(mode);
  if (!engine.loadNow(scene)) return state.SkipWithError("the scene failed to load");
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);  // past the start-up steps
  FrameRenderer renderer;
  if (!renderer.init(ctx->api(), error)) return state.SkipWithError(error.c_str());
  target.bind();
  // The first frames upload the meshes they draw; they are not measured.
  for (int i = 0; i < 2; ++i) renderer.render(engine, kW, kH);
  for (auto _ : state) {
    renderer.render(engine, kW, kH);
    ctx->api().Finish();
  }
  state.SetLabel(scene + " level " + std::to_string(kWorkLevels[mode].level + 1) + ", " +
                 std::to_string(renderer.lastFrame().meshes.size()) + " shapes, " +
                 std::to_string(renderer.meshes().size()) + " built meshes");
  reportRenderStats(state, renderer.stats());
  keepBenchFrame(ctx->api(), kW, kH, "work_site_" + std::to_string(mode));
}
BENCHMARK(BM_RenderWorkSite)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

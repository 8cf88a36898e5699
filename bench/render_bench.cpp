// Offscreen frames at 1280x720 on this machine's GL (llvmpipe here): the largest gameplay
// scene through the whole path (gather + draw + finish), and a synthetic crowded frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/egl_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_target.h"

namespace gw {
namespace {

constexpr int kW = 1280, kH = 720;

struct Offscreen {
  std::unique_ptr<EglContext> ctx;
  RenderTarget target;
  std::string error;
  Offscreen() {
    ctx = EglContext::create(error);
    if (ctx && !target.resize(ctx->api(), kW, kH)) error = "framebuffer incomplete";
  }
  bool ok() const { return ctx && error.empty(); }
};

// The gameplay scene with the most objects.
std::string largestGameplayScene(Engine& e) {
  std::string best;
  size_t most = 0;
  for (const std::string& name : e.buildList()) {
    if (name.rfind("_GamePlayMode", 0) != 0 || !e.loadNow(name)) continue;
    if (e.objects().size() > most) {
      most = e.objects().size();
      best = name;
    }
  }
  return best;
}

void BM_RenderLargestGameplayScene(benchmark::State& state) {
  log::setQuiet(true);
  Offscreen off;
  if (!off.ok()) return state.SkipWithError(("no offscreen GL: " + off.error).c_str());
  Engine engine;
  engine.setContentRoot(GW_SOURCE_ROOT);
  std::string scene = largestGameplayScene(engine);
  if (scene.empty() || !engine.loadNow(scene))
    return state.SkipWithError("no gameplay scene could be loaded");
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);  // past the start-up steps
  FrameRenderer renderer;
  std::string error;
  if (!renderer.init(off.ctx->api(), error)) return state.SkipWithError(error.c_str());
  off.target.bind();
  for (auto _ : state) {
    renderer.render(engine, kW, kH);
    off.ctx->api().Finish();
  }
  state.SetLabel(scene + ", " + std::to_string(renderer.lastFrame().meshes.size()) + " shapes");
}
BENCHMARK(BM_RenderLargestGameplayScene)->Unit(benchmark::kMillisecond);

void BM_RenderSyntheticFrame(benchmark::State& state) {
  Offscreen off;
  if (!off.ok()) return state.SkipWithError(("no offscreen GL: " + off.error).c_str());
  FontAtlas font;
  std::string error;
  font.load(FontAtlas::defaultRegular(), FontAtlas::defaultBold(), error);
  GlRenderer renderer;
  if (!renderer.init(off.ctx->api(), &font, error)) return state.SkipWithError(error.c_str());
  DrawList d;
  d.view.hasCamera = true;
  d.view.position = {0, 6, -18};
  d.view.rotation = Quat::euler(15, 0, 0);
  d.meshes.push_back({Shape::Plane, Mat4{}, {200, 1, 200}, {0.3f, 0.55f, 0.2f, 1}, Pattern::Grass});
  const Shape shapes[] = {Shape::Box, Shape::Cylinder, Shape::Sphere};
  for (int i = 0; i < state.range(0); ++i) {
    Vec3 p{float(i % 20 - 10) * 3, 0.5f, float(i / 20) * 3};
    d.meshes.push_back({shapes[i % 3],
                        Mat4::trs(p, Quat::euler(0, float(i * 17), 0), {1, 1, 1}),
                        {1, 1, 1},
                        {0.8f, 0.6f, 0.2f, 1},
                        Pattern::Stripes});
  }
  for (int i = 0; i < 20; ++i) {
    UiRectF r{20.0f + (i % 10) * 120, 600.0f + (i / 10) * 50, 110, 44};
    d.ui.rect(r, {0.1f, 0.3f, 0.7f, 0.9f}, 10);
    d.ui.text(font, "Button " + std::to_string(i), r, 22, {1, 1, 1, 1}, true, TextAlign::Center);
  }
  off.target.bind();
  for (auto _ : state) {
    renderer.draw(d, kW, kH);
    off.ctx->api().Finish();
  }
}
BENCHMARK(BM_RenderSyntheticFrame)->Arg(100)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

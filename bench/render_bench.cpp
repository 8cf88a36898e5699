// Offscreen frames at 1280x720 on this machine's GL (llvmpipe here): the largest gameplay
// scene through the whole path (gather + draw + finish), a synthetic site crowded with props
// under the sun's shadow, and a synthetic crowded frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "render_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/mesh_renderer.h"
#include "engine/render/egl_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_target.h"

namespace gw {
namespace {

constexpr int kW = 1280, kH = 720;

// Members are destroyed in reverse order, so the target goes before the context whose API sized
// it. Keep ctx declared first.
struct Offscreen {
  std::unique_ptr<EglContext> ctx;
  RenderTarget target;
  std::string error;
  Offscreen() {
    ctx = EglContext::create(error);
    if (ctx && !target.resize(ctx->api(), kW, kH)) error = "framebuffer incomplete";
  }
  // Both tests are needed: a null ctx means no context was made, while a live ctx with error text
  // means the framebuffer could not be sized.
  bool ok() const { return ctx && error.empty(); }
  // Dereferences ctx, so call it only once ok() has returned true.
  void keepFrame(const std::string& name) const { keepBenchFrame(ctx->api(), kW, kH, name); }
};

// The first frames build the GL's programs for what they draw; they are not measured.
void warmUp(FrameRenderer& renderer, Engine& engine, const Offscreen& off) {
  for (int i = 0; i < 2; ++i) renderer.render(engine, kW, kH);
  // Waits for the GL to complete the warm-up frames; otherwise their leftover work would be
  // charged to the first timed iteration.
  off.ctx->api().Finish();
}

// The gameplay scene with the most objects.
std::string largestGameplayScene(Engine& e) {
  // Finding the winner means loading every candidate, so the engine ends up holding the last scene
  // that loaded, not the returned one; the caller must load the result again. The result is empty
  // if no candidate loads with at least one object.
  std::string best;
  size_t most = 0;
  for (const std::string& name : e.buildList()) {
    // rfind with position 0 can match only at the start, which makes this a prefix test. A scene
    // that fails to load is passed over instead of ending the search.
    if (name.rfind("_GamePlayMode", 0) != 0 || !e.loadNow(name)) continue;
    // The strict comparison keeps the earlier scene of the build list on a tie.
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
  // The search left another scene loaded, perhaps, so the chosen one is loaded afresh before
  // stepping.
  if (scene.empty() || !engine.loadNow(scene))
    return state.SkipWithError("no gameplay scene could be loaded");
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);  // past the start-up steps
  FrameRenderer renderer;
  std::string error;
  if (!renderer.init(off.ctx->api(), error)) return state.SkipWithError(error.c_str());
  off.target.bind();
  warmUp(renderer, engine, off);
  for (auto _ : state) {
    renderer.render(engine, kW, kH);
    // GL calls may return before the drawing is done. Finishing inside the loop makes each
    // iteration pay for its whole frame, not just for queuing commands.
    off.ctx->api().Finish();
  }
  state.SetLabel(scene + ", " + std::to_string(renderer.lastFrame().meshes.size()) + " shapes");
  reportRenderStats(state, renderer.stats());
  off.keepFrame("largest_gameplay");
}
BENCHMARK(BM_RenderLargestGameplayScene)->Unit(benchmark::kMillisecond);

// One kind of site prop: its shape, parameters and paint.
struct PropKind {
  // The table below fills these fields by position, so their order matters: a profile can be given
  // only after bevel, inner and count, hence the 0, 0, 0 in the lathe and extrusion rows. In that
  // table bevel goes with BevelBox, inner with Tube and count with Tyre.
  MeshShape shape;
  Vec3 size;
  Color color;
  const char* pattern = "none";
  float bevel = 0, inner = 0;
  int count = 0;
  std::vector<Vec2> profile = {};
};

// Props take their kind by index modulo the table's length, so adding, removing or moving a row
// changes the scene and makes timings incomparable with earlier ones. With twenty rows, 1500 props
// give 75 of each.
std::vector<PropKind> sitePropKinds() {
  const Color orange{0.95f, 0.45f, 0.1f, 1}, yellow{0.95f, 0.75f, 0.1f, 1},
      grey{0.55f, 0.55f, 0.55f, 1}, wood{0.6f, 0.45f, 0.25f, 1}, white{0.9f, 0.9f, 0.88f, 1},
      rock{0.5f, 0.46f, 0.4f, 1}, blue{0.2f, 0.35f, 0.7f, 1}, red{0.8f, 0.15f, 0.1f, 1};
  return {
      {MeshShape::Box, {2.4f, 1.8f, 0.05f}, grey, "stripes"},                // fence panel
      {MeshShape::Cylinder, {0.06f, 2, 0.06f}, grey},                        // fence post
      {MeshShape::Box, {0.6f, 0.15f, 0.4f}, grey, "concrete"},              // fence foot
      {MeshShape::Lathe, {1, 1, 1}, orange, "none", 0, 0, 0, {{0.2f, 0}, {0.03f, 0.7f}}},
      {MeshShape::Extrusion, {1.8f, 1, 1}, red, "hazard", 0, 0, 0,
       {{-0.3f, 0}, {0.3f, 0}, {0.1f, 0.8f}, {-0.1f, 0.8f}}},                // barrier
      {MeshShape::BevelBox, {1.2f, 0.15f, 1.0f}, wood, "none", 0.02f},      // pallet
      {MeshShape::BevelBox, {0.5f, 0.2f, 0.35f}, white, "none", 0.06f},     // bag
      {MeshShape::Sphere, {1.4f, 0.9f, 1.1f}, rock, "gravel"},              // rock
      {MeshShape::Sphere, {0.6f, 0.4f, 0.5f}, rock, "gravel"},              // small rock
      {MeshShape::BevelBox, {6, 2.6f, 2.4f}, blue, "none", 0.08f},          // cabin
      {MeshShape::Box, {1.0f, 0.9f, 0.05f}, white},                          // cabin window
      {MeshShape::Tube, {0.6f, 3, 0.6f}, grey, "none", 0, 0.5f},            // pipe
      {MeshShape::Tyre, {1.2f, 0.5f, 1.2f}, {0.1f, 0.1f, 0.1f, 1}, "tread", 0, 0, 24},
      {MeshShape::Box, {0.8f, 8, 0.8f}, yellow, "hazard"},                  // crane mast piece
      {MeshShape::Cylinder, {0.8f, 1.1f, 0.8f}, blue},                       // drum
      {MeshShape::Box, {0.05f, 0.6f, 0.9f}, white},                          // sign board
      {MeshShape::Cylinder, {0.08f, 1.5f, 0.08f}, grey},                     // sign pole
      {MeshShape::BevelBox, {2, 1, 1}, grey, "concrete", 0.05f},            // block
      {MeshShape::Box, {6, 0.3f, 0.3f}, wood},                               // beam
      {MeshShape::Tube, {0.3f, 0.9f, 0.3f}, yellow, "none", 0, 0.2f},       // bollard
  };
}

// A gameplay-like frame: a camera over a dirt ground, a sun that casts shadows, and
// `props` site props of twenty kinds scattered over 160 x 160 m around the camera.
void buildSite(Engine& e, int props) {
  SceneObject* cam = e.createObject("Camera");
  cam->setPosition({0, 5, -12});
  cam->setEulerAngles({14, 0, 0});
  cam->addComponent<Camera>()->farClip = 400;
  SceneObject* sun = e.createObject("Sun");
  sun->setEulerAngles({50, 30, 0});
  sun->addComponent<Light>();
  auto* ground = e.createObject("Ground")->addComponent<MeshRenderer>();
  ground->shape = MeshShape::Plane;
  ground->size = {400, 1, 400};
  ground->material().color = {0.55f, 0.45f, 0.32f, 1};
  ground->material().texture = "dirt";
  const std::vector<PropKind> kinds = sitePropKinds();
  for (int i = 0; i < props; ++i) {
    const PropKind& k = kinds[size_t(i) % kinds.size()];
    // Unsigned multiplication wraps, giving a scatter that is the same on every run. For i = 1, h
    // is 2654435761, so x = 56.1 - 80 = -23.9, z = 11.1 - 60 = -48.9 and the yaw is 241 degrees.
    unsigned h = unsigned(i) * 2654435761u;
    // Positions fall on a 0.1 m grid, x from -80 to 79.9 and z from -60 to 99.9. z uses higher
    // bits of h so that it does not simply follow x.
    float x = float(h % 1600) / 10 - 80, z = float((h >> 11) % 1600) / 10 - 60;
    SceneObject* o = e.createObject("Prop");
    // The lathe's profile starts at height 0, so its object stays at ground level. Other shapes
    // are raised by half their height: the 8 m mast piece goes to y = 4.
    o->setPosition({x, k.shape == MeshShape::Lathe ? 0 : k.size.y * 0.5f, z});
    o->setEulerAngles({0, float(h % 360), 0});
    auto* r = o->addComponent<MeshRenderer>();
    r->shape = k.shape;
    r->size = k.size;
    r->bevel = k.bevel;
    r->inner = k.inner;
    r->count = k.count;
    r->profile = k.profile;
    r->material().color = k.color;
    r->material().texture = k.pattern;
  }
}

void BM_RenderSyntheticSite(benchmark::State& state) {
  log::setQuiet(true);
  Offscreen off;
  if (!off.ok()) return state.SkipWithError(("no offscreen GL: " + off.error).c_str());
  Engine engine;
  buildSite(engine, int(state.range(0)));
  FrameRenderer renderer;
  std::string error;
  if (!renderer.init(off.ctx->api(), error)) return state.SkipWithError(error.c_str());
  // Makes the scene's meshes ahead of the first render, keeping that work out of the timed loop.
  renderer.meshes().prepare(engine);
  off.target.bind();
  warmUp(renderer, engine, off);
  for (auto _ : state) {
    renderer.render(engine, kW, kH);
    off.ctx->api().Finish();
  }
  state.SetLabel(std::to_string(renderer.lastFrame().meshes.size()) + " shapes");
  reportRenderStats(state, renderer.stats());
  off.keepFrame("site_" + std::to_string(state.range(0)));
}
BENCHMARK(BM_RenderSyntheticSite)->Arg(1500)->Unit(benchmark::kMillisecond);

// Feeds a hand-made draw list straight to GlRenderer, so no engine objects are gathered and the
// figure covers drawing alone, interface included.
void BM_RenderSyntheticFrame(benchmark::State& state) {
  Offscreen off;
  if (!off.ok()) return state.SkipWithError(("no offscreen GL: " + off.error).c_str());
  // The renderer is given a pointer to this atlas, so the atlas is declared first and outlives it.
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
    // Rows of twenty, 3 m apart, with x from -30 to 27. For i = 45 the column is 5 and the row 2,
    // giving x = -15 and z = 6. An argument of 100 fills 5 rows and 600 fills 30.
    Vec3 p{float(i % 20 - 10) * 3, 0.5f, float(i / 20) * 3};
    d.meshes.push_back({shapes[i % 3],
                        Mat4::trs(p, Quat::euler(0, float(i * 17), 0), {1, 1, 1}),
                        {1, 1, 1},
                        {0.8f, 0.6f, 0.2f, 1},
                        Pattern::Stripes});
  }
  for (int i = 0; i < 20; ++i) {
    // Two rows of ten buttons, kept inside the 1280x720 frame: i = 13 lands at x = 380, y = 650,
    // and the last column ends at x = 1210.
    UiRectF r{20.0f + (i % 10) * 120, 600.0f + (i / 10) * 50, 110, 44};
    d.ui.rect(r, {0.1f, 0.3f, 0.7f, 0.9f}, 10);
    d.ui.text(font, "Button " + std::to_string(i), r, 22, {1, 1, 1, 1}, true, TextAlign::Center);
  }
  off.target.bind();
  // The list is built once and drawn unchanged, so filling it and laying out its text calls stay
  // outside the measurement.
  for (auto _ : state) {
    renderer.draw(d, kW, kH);
    off.ctx->api().Finish();
  }
}
BENCHMARK(BM_RenderSyntheticFrame)->Arg(100)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

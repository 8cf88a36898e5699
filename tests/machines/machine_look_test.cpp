// Every machine's prefab drawn offscreen from one fixed camera, on desktop GL and GL ES, against
// its golden image: a change to a machine's looks shows here (GW_UPDATE_GOLDEN=1 rewrites them,
// see scripts/golden.sh).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/render/egl_context.h"
#include "engine/render/frame_renderer.h"
#include "golden.h"
#include "engine/render/render_target.h"

namespace gw {
namespace {

constexpr int kW = 480, kH = 320;

// A 3/4 view from the front left and a little above, of a machine standing at the origin.
std::string stageFor(const std::string& prefab) {
  return R"({ "objects": [
    { "id": "cam", "name": "Camera", "position": [-7.5, 4.6, 9], "rotation": [16, 140.2, 0],
      "components": [ { "type": "Camera", "depth": 1, "fieldOfView": 50, "clearColor": "#9cc7ea" } ] },
    { "id": "sun", "name": "Sun", "rotation": [50, 150, 0],
      "components": [ { "type": "Light", "color": "#fff4e0", "intensity": 1 } ] },
    { "id": "ground", "name": "Ground",
      "components": [ { "type": "MeshRenderer", "shape": "plane", "size": [40, 1, 40],
                        "materials": [ { "name": "Ground", "color": "#9a8f7a" } ] } ] },
    { "id": "machine", "prefab": ")" +
         prefab + R"(" } ] })";
}

class MachineLook : public ::testing::TestWithParam<std::tuple<gl::Flavor, const char*>> {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    std::string error;
    ctx_ = EglContext::create(error, std::get<0>(GetParam()));
    if (!ctx_) GTEST_SKIP() << "no offscreen GL context here: " << error;
    ASSERT_TRUE(renderer_.init(ctx_->api(), error)) << error;
    ASSERT_TRUE(target_.resize(ctx_->api(), kW, kH));
    engine_.setContentRoot(GW_SOURCE_ROOT);
  }
  void TearDown() override {
    engine_.clear();
    resetClassState();
    log::setQuiet(false);
  }
  Engine engine_;
  std::unique_ptr<EglContext> ctx_;
  FrameRenderer renderer_;
  RenderTarget target_;
};

TEST_P(MachineLook, MatchesGoldenImage) {
  const std::string prefab = std::get<1>(GetParam());
  SceneLoader loader(engine_);
  engine_.attach(loader.loadText(stageFor(prefab), prefab + " stage"));
  for (int i = 0; i < 3; ++i) engine_.step(1.0 / 60);  // the cylinders take their aim
  target_.bind();
  renderer_.render(engine_, kW, kH);
  Image8 frame = readPixels(ctx_->api(), kW, kH);
  EXPECT_EQ(testing::compareWithGolden(frame, "machine_" + prefab), "");
}

const char* const kMachines[] = {
    "DumpTruckYellow", "DumpTruckRed",    "DumpTruckBlue",   "CarryTruckOrange", "CarryTruckGreen",
    "CarryTruckWhite", "LifterOrange",    "LifterGreen",     "LifterRed",        "ExcavatorYellow",
    "ExcavatorOrange", "ExcavatorBlue",   "LoaderYellow",    "LoaderGreen",      "LoaderGray",
    "RoadRollerYellow", "RoadRollerOrange", "RoadRollerGreen"};

INSTANTIATE_TEST_SUITE_P(
    EveryMachine, MachineLook,
    ::testing::Combine(::testing::Values(gl::Flavor::Desktop33, gl::Flavor::Es30),
                       ::testing::ValuesIn(kMachines)),
    [](const auto& info) {
      return std::string(std::get<1>(info.param)) +
             (std::get<0>(info.param) == gl::Flavor::Es30 ? "Es30" : "Desktop33");
    });

}  // namespace
}  // namespace gw

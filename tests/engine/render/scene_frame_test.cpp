// Whole frames of a fixture scene drawn offscreen.
#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "engine/media/camera_view.h"
#include "engine/media/mesh_renderer.h"
#include "golden.h"
#include "offscreen_fixture.h"

namespace gw {
namespace {

using testing::OffscreenTest;

class SceneFrame : public OffscreenTest {};

// The same source draws the same frame on desktop GL and on GL ES.
class GoldenFrame : public OffscreenTest, public ::testing::WithParamInterface<gl::Flavor> {
 protected:
  std::optional<gl::Flavor> flavor() const override { return GetParam(); }
};

TEST_P(GoldenFrame, MatchesGoldenImage) {
  load("Golden");
  if (HasFatalFailure()) return;
  for (int i = 0; i < 45; ++i) engine.step(1.0 / 60);  // the smoke is under way
  EXPECT_EQ(testing::compareWithGolden(frame(), "yard"), "");
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, GoldenFrame,
                         ::testing::Values(gl::Flavor::Desktop33, gl::Flavor::Es30),
                         [](const auto& info) {
                           return info.param == gl::Flavor::Es30 ? "Es30" : "Desktop33";
                         });

// Where the right-hand track is on screen: its centre projected with the live camera.
// The built shapes: one mesh per shape and parameters, each drawn, shared by alike renderers.
TEST_P(GoldenFrame, BuiltShapesMatchTheirGoldenImage) {
  load("Shapes");
  if (HasFatalFailure()) return;
  EXPECT_EQ(testing::compareWithGolden(frame(), "shapes"), "");
}

// The pole's middle column on a row of the frame (-1: not on that row).
float redColumn(const Image8& img, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < img.width; ++x) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    if (p[0] > 60 && p[1] < 40 && p[2] < 40) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return first < 0 ? -1 : 0.5f * float(first + last);
}

TEST_F(SceneFrame, AShiftedLensDrawsUprightEdgesUprightWhereTheCameraSaysTheyAre) {
  load("Upright");
  if (HasFatalFailure()) return;
  Camera* cam = engine.findPath("Camera")->getComponent<Camera>();
  const int top = kH / 5, bottom = kH * 7 / 10;
  for (bool upright : {true, false}) {
    SCOPED_TRACE(upright ? "shifted" : "tilted");
    cam->keepVerticals = upright;
    Image8 img = frame();
    float a = redColumn(img, top), b = redColumn(img, bottom);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    if (upright)
      EXPECT_NEAR(a, b, 1.0f);
    else
      EXPECT_LT(a, b - 8) << "a camera looking down tilts the pole out at the top";
    // The projection the camera watch uses lands on the drawn pole, and on its foot.
    auto foot = viewPoint(*cam, {-8, 0, -2}, float(kW) / kH);
    ASSERT_TRUE(foot);
    int lowest = kH - 1;
    while (lowest > 0 && redColumn(img, lowest) < 0) --lowest;
    EXPECT_NEAR(foot->y * kH, float(lowest), 3.0f);
    EXPECT_NEAR(foot->x * kW, redColumn(img, lowest), 3.0f);
  }
}

TEST_F(SceneFrame, BuiltShapesAreMadeOncePerParametersAndEachOneDraws) {
  load("Shapes");
  Image8 all = frame();
  EXPECT_EQ(renderer_.meshes().size(), 8u)
      << "the two tyres share one mesh, and so do the two stones of one seed at two sizes";
  size_t built = 0;
  for (const MeshDraw& d : renderer_.lastFrame().meshes) built += d.shape == Shape::Built;
  EXPECT_EQ(built, 10u);
  for (const char* name :
       {"BevelBox", "Tube", "BucketSide", "Cone", "TyreA", "Track", "RockA", "RockB", "Pile"}) {
    SCOPED_TRACE(name);
    SceneObject* o = engine.findPath(name);
    ASSERT_NE(o, nullptr);
    o->setActive(false);
    EXPECT_GT(compareImages(all, frame(), 8).badFraction, 0.002) << "it must show";
    o->setActive(true);
  }
  // Parameters changed at run time make a new mesh; parameters that make none draw nothing.
  auto* cone = engine.findPath("Cone")->getComponent<MeshRenderer>();
  cone->profile = {{0.5f, 0}, {0, 1}};
  frame();
  EXPECT_EQ(renderer_.meshes().size(), 9u);
  cone->profile = {{-1, 0}, {0, 1}};
  frame();
  EXPECT_EQ(renderer_.meshes().size(), 10u);
  EXPECT_EQ(renderer_.meshes().entry(9).problem, "profile[0]: the radius must not be negative");
  built = 0;
  for (const MeshDraw& d : renderer_.lastFrame().meshes) built += d.shape == Shape::Built;
  EXPECT_EQ(built, 9u) << "the broken cone is left out";
  // Resizing a stone keeps its mesh; another seed is another stone.
  auto* rock = engine.findPath("RockB")->getComponent<MeshRenderer>();
  rock->size = {0.9f, 0.3f, 0.5f};
  frame();
  EXPECT_EQ(renderer_.meshes().size(), 10u);
  rock->seed = 4;
  frame();
  EXPECT_EQ(renderer_.meshes().size(), 11u);
}

// A repeated shape is one mesh and one draw; it shows and casts shadows wherever its copies
// are, though its first copy stands far out of view.
TEST_F(SceneFrame, ARepeatedShapeDrawsEveryCopyWithItsShadows) {
  load("Repeats");
  if (HasFatalFailure()) return;
  Image8 with = frame();
  size_t built = 0;
  for (const MeshDraw& d : renderer_.lastFrame().meshes) built += d.shape == Shape::Built;
  EXPECT_EQ(built, 1u);
  EXPECT_EQ(renderer_.meshes().size(), 1u);
  engine.findPath("Row")->setActive(false);
  Image8 without = frame();
  // The posts in the middle of the view, and the ground in front of them.
  auto brightness = [&](const Image8& img, int y0, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 200; x < 440; ++x) sum += pixel(img, x, y)[0] + pixel(img, x, y)[1];
    return sum / ((y1 - y0) * 240);
  };
  EXPECT_GT(compareImages(with, without, 8).badFraction, 0.02) << "the posts must show";
  EXPECT_LT(brightness(with, 176, 220) * 10, brightness(without, 176, 220) * 9);
  EXPECT_LT(brightness(with, 228, 244) * 20, brightness(without, 228, 244) * 19)
      << "their shadows fall on the ground before them";
}

TEST_F(SceneFrame, TextureOffsetChangeMovesThePattern) {
  load("Golden");
  SceneObject* trackObject = engine.findPath("Truck/TrackRight");
  ASSERT_NE(trackObject, nullptr);
  auto* track = trackObject->getComponent<MeshRenderer>();
  ASSERT_NE(track, nullptr);
  Image8 before = frame();
  track->material().setTextureOffset({0, 0.5f});
  Image8 after = frame();
  ImageDifference d = compareImages(before, after, 8);
  EXPECT_GT(d.badFraction, 0.001) << "a scrolled tread must look different";
  EXPECT_LT(d.badFraction, 0.1) << "only the track changes";
  track->material().setTextureOffset({0, 1.0f});  // a whole repeat on: the same look again
  EXPECT_LT(compareImages(before, frame(), 8).badFraction, 0.0005);
}

// The truck's shadow falls on the road to its right; without the truck the road is sunlit.
TEST_F(SceneFrame, ShapesCastShadowsOnTheGround) {
  load("Golden");
  auto brightness = [&](const Image8& img) {
    int sum = 0;
    for (int y = 225; y < 235; ++y)
      for (int x = 395; x < 405; ++x) sum += pixel(img, x, y)[0] + pixel(img, x, y)[1];
    return sum / 100;
  };
  int shaded = brightness(frame());
  engine.findPath("Truck")->setActive(false);
  int sunlit = brightness(frame());
  EXPECT_LT(shaded * 10, sunlit * 7) << "shaded " << shaded << ", sunlit " << sunlit;
  // A sun below the horizon casts nothing: the same spot is as dark either way.
  engine.findPath("Sun")->setRotation(Quat::euler(-30, 120, 0));
  int low = brightness(frame());
  engine.findPath("Truck")->setActive(true);
  EXPECT_NEAR(brightness(frame()), low, 2);
}

TEST_F(SceneFrame, DrawsFromTheLiveCameraOfHighestDepth) {
  load("Golden");
  Image8 high = frame();
  EXPECT_GT(pixel(high, 40, 70)[2], 200) << "the blue sky of the high camera";
  engine.findPath("Camera")->getComponent<Camera>()->setEnabled(false);
  Image8 low = frame();
  const uint8_t* sky = pixel(low, 40, 70);
  EXPECT_GT(sky[0], 200);
  EXPECT_LT(sky[1], 40) << "the low camera clears to red";
  engine.findPath("LowCamera")->setActive(false);
  frame();
  EXPECT_TRUE(renderer_.lastFrame().meshes.empty()) << "no camera: nothing in 3D";
  EXPECT_GT(renderer_.lastFrame().ui.vertexCount(), 0u) << "but the UI still shows";
}

}  // namespace
}  // namespace gw

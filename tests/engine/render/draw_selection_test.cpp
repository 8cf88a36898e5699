// What the renderer leaves out to save time must never show: hand-made frames drawn offscreen
// with and without the shapes in question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/egl_context.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/png_io.h"
#include "engine/render/render_target.h"

namespace gw {
namespace {

constexpr int kW = 640, kH = 360;

class DrawSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ctx_ = EglContext::create(error);
    if (!ctx_) GTEST_SKIP() << "no offscreen GL context here: " << error;
    ASSERT_TRUE(renderer_.init(ctx_->api(), nullptr, error)) << error;
    ASSERT_TRUE(target_.resize(ctx_->api(), kW, kH));
    // A camera 2 m up looking along +Z over a grey ground, the sun low from the -X side.
    frame_.view.hasCamera = true;
    frame_.view.position = {0, 2, -10};
    frame_.view.lightDirection = Vec3{1, -0.6f, 0}.normalized();
    frame_.meshes.push_back(
        {Shape::Plane, Mat4{}, {200, 1, 200}, {0.6f, 0.6f, 0.6f, 1}, Pattern::None});
  }
  void add(Vec3 at, Vec3 size) {
    frame_.meshes.push_back(
        {Shape::Box, Mat4::trs(at, {}, {1, 1, 1}), size, {0.8f, 0.5f, 0.2f, 1}, Pattern::None});
  }
  Image8 draw() {
    target_.bind();
    renderer_.draw(frame_, kW, kH);
    return readPixels(ctx_->api(), kW, kH);
  }

  std::unique_ptr<EglContext> ctx_;
  GlRenderer renderer_;
  RenderTarget target_;
  DrawList frame_;
};

TEST_F(DrawSelection, ShadowCastersAreThoseWhoseShadowMayReachTheView) {
  add({0, 0.5f, 5}, {1, 1, 1});    // in view
  add({-18, 3, 0}, {1, 6, 1});     // left of the view; its shadow stretches into it
  add({0, 0.5f, -22}, {1, 1, 1});  // behind the camera; its shadow runs off sideways
  const Image8 all = draw();
  EXPECT_EQ(renderer_.stats().casters, 2u) << "the one behind the camera is left out";
  EXPECT_EQ(renderer_.stats().inView, 2u) << "the ground and the box ahead";

  // The post out of view shows only by its shadow, which must be there.
  frame_.meshes.erase(frame_.meshes.begin() + 2);
  EXPECT_GT(compareImages(all, draw(), 24).badFraction, 0.002) << "the post's shadow shows";
  EXPECT_EQ(renderer_.stats().casters, 1u);
}

TEST_F(DrawSelection, ALampLightsEveryShapeWithinItsReach) {
  // A beam 30 m long across the view, its middle far out of the lamp's range: the lamp at its
  // right end must still light that end. The ground is out of reach.
  frame_.meshes.clear();
  add({0, 2, 10}, {30, 1, 1});
  const Image8 dark = draw();
  frame_.lights.push_back({{12, 2, 8}, {0, 0, 1}, {3, 3, 3, 1}, 4});
  const ImageDifference lit = compareImages(dark, draw(), 24);
  EXPECT_GT(lit.badFraction, 0.002) << "the lamp lights the beam's end";
  frame_.lights[0].position = {12, 2, 30};  // out of reach of everything
  EXPECT_EQ(compareImages(dark, draw(), 1).badFraction, 0) << "and nothing from afar";
}

// Planes in the same spot (a mark painted on a patch of the same size, a little above the
// ground) show the one that comes later in the scene, whichever that is, everywhere, though
// the ground is drawn top layer first.
TEST_F(DrawSelection, OfTwoPlanesInTheSameSpotTheLaterShows) {
  const Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.1f, 0.9f, 1};
  const Mat4 spot = Mat4::trs({0, 0.01f, 5}, {}, {1, 1, 1});
  for (bool blueLast : {true, false}) {
    frame_.meshes.resize(1);  // the ground
    for (const Color& c : blueLast ? std::vector{red, blue} : std::vector{blue, red})
      frame_.meshes.push_back({Shape::Plane, spot, {6, 1, 6}, c, Pattern::None});
    const Image8 img = draw();
    int shown = 0, hidden = 0;
    for (size_t i = size_t(kW) * (kH / 2 + 10) * 4; i < img.rgba.size(); i += 4) {  // no sky
      const int r = img.rgba[i], b = img.rgba[i + 2];
      if ((blueLast ? b - r : r - b) > 60) ++shown;
      if ((blueLast ? r - b : b - r) > 60) ++hidden;
    }
    EXPECT_GT(shown, 1000) << (blueLast ? "blue" : "red") << " was drawn last";
    EXPECT_EQ(hidden, 0);
  }
}

// A round is drawn with fewer facets only where that moves its outline by under a pixel, and
// into the sun's map under a texel: a thin post far off is at its coarsest in both, the same
// post close by is whole in the view, and a wide drum keeps its shadow whole, near or far.
TEST_F(DrawSelection, RoundsAreCoarseOnlyWhereTheFacetsCannotShow) {
  struct Case {
    const char* what;
    float across, ahead;
    size_t viewLevel, shadowLevel;  // 0 whole, then each coarser form
  };
  const Case cases[] = {{"thin post far off", 0.3f, 40, 2, 2},
                        {"thin post close by", 0.3f, 2.5f, 0, 2},
                        {"wide drum close by", 2, 8, 0, 0},
                        {"wide drum far off", 2, 45, 1, 0}};
  std::vector<size_t> triangles = {buildShape(Shape::Cylinder).indices.size() / 3};
  for (const CoarseMesh& c : buildCoarseShapes(Shape::Cylinder))
    triangles.push_back(c.data.indices.size() / 3);
  ASSERT_EQ(triangles.size(), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame_.meshes.resize(1);  // the ground
    frame_.meshes.push_back({Shape::Cylinder, Mat4::trs({0, 1, frame_.view.position.z + c.ahead},
                                                        {}, {1, 1, 1}),
                             {c.across, 2, c.across}, {0.8f, 0.5f, 0.2f, 1}, Pattern::None});
    draw();
    const RenderStats& s = renderer_.stats();
    ASSERT_EQ(s.inView, 2u);
    ASSERT_EQ(s.casters, 1u);
    EXPECT_EQ(s.triangles, 2 + triangles[c.viewLevel]);
    EXPECT_EQ(s.casterTriangles, triangles[c.shadowLevel]);
  }
}

// A flat face is lit once per vertex, a curved one per pixel: for the same normal both must
// come out alike, seen from above (sun and shadow lookup) and from below (the sky only).
TEST_F(DrawSelection, AFlatFaceIsLitLikeABoxFaceTurnedTheSameWay) {
  frame_.meshes.clear();
  const Color paint{0.7f, 0.6f, 0.5f, 1};
  frame_.meshes.push_back(
      {Shape::Box, Mat4::trs({-1.5f, 0.5f, 5}, {}, {1, 1, 1}), {1, 1, 1}, paint, Pattern::None});
  frame_.meshes.push_back(
      {Shape::Plane, Mat4::trs({1.5f, 1, 5}, {}, {1, 1, 1}), {1, 1, 1}, paint, Pattern::None});
  auto pixelAt = [&](const Image8& img, Vec3 world) {
    const ViewSetup& v = frame_.view;
    const Mat4 viewProj =
        perspective(v.fieldOfView, float(kW) / kH, v.nearClip, v.farClip) *
        viewMatrix(v.position, v.rotation);
    const float* m = viewProj.m;
    const float w = m[3] * world.x + m[7] * world.y + m[11] * world.z + m[15];
    const Vec3 ndc = viewProj.transformPoint(world) * (1 / w);
    const int x = int((ndc.x * 0.5f + 0.5f) * kW), y = int((0.5f - ndc.y * 0.5f) * kH);
    const uint8_t* p = &img.rgba[(size_t(y) * kW + size_t(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  auto expectAlike = [](const std::vector<int>& box, const std::vector<int>& plane) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(box[c], plane[c], 2) << "channel " << c;
  };
  const Image8 above = draw();
  const std::vector<int> top = pixelAt(above, {-1.5f, 1, 5});
  expectAlike(top, pixelAt(above, {1.5f, 1, 5}));
  frame_.view.position = {0, -2, -10};
  const Image8 below = draw();
  const std::vector<int> bottom = pixelAt(below, {-1.5f, 0, 5});
  expectAlike(bottom, pixelAt(below, {1.5f, 1, 5}));
  EXPECT_GT(top[0], bottom[0] + 20) << "the sun lights the faces turned up only";
}

// Each build of the mesh program compiles on both GL flavours, the rare ones too (init makes
// them all; asking again finds them made).
TEST(MeshPrograms, EveryVariantBuildsOnBothFlavours) {
  for (gl::Flavor f : {gl::Flavor::Desktop33, gl::Flavor::Es30}) {
    std::string error;
    auto ctx = EglContext::create(error, f);
    if (!ctx) GTEST_SKIP() << "no offscreen GL context here: " << error;
    GlRenderer renderer;
    ASSERT_TRUE(renderer.init(ctx->api(), nullptr, error)) << error;
    EXPECT_TRUE(renderer.buildMeshPrograms(error)) << error;
  }
}

}  // namespace
}  // namespace gw

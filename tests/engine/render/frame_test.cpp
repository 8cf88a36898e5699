// Offscreen frames drawn from hand-built draw lists.
#include <gtest/gtest.h>

#include "engine/render/egl_context.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/png_io.h"
#include "engine/render/render_target.h"

namespace gw {
namespace {

// Draws lists into a 320 by 180 target and reads the pixels back. Without a GL context the tests
// are skipped, while a renderer or target that fails to set up is a failure.
class OffscreenFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ctx_ = EglContext::create(error);
    if (!ctx_) GTEST_SKIP() << "no offscreen GL context: " << error;
    // The result is not checked: a missing font does not stop the test, and no expectation below
    // looks at the text.
    font_.load(FontAtlas::defaultRegular(), FontAtlas::defaultBold(), error);
    ASSERT_TRUE(renderer_.init(ctx_->api(), &font_, error)) << error;
    ASSERT_TRUE(target_.resize(ctx_->api(), 320, 180));
  }
  Image8 render(const DrawList& d) {
    target_.bind();
    renderer_.draw(d, 320, 180);
    return readPixels(ctx_->api(), 320, 180);
  }
  // Declared first and so destroyed last, after the renderer and the target that were set up with
  // its api.
  std::unique_ptr<EglContext> ctx_;
  FontAtlas font_;
  GlRenderer renderer_;
  RenderTarget target_;
};

TEST_F(OffscreenFrame, DrawsBoxInFrontOfCamera) {
  DrawList d;
  d.view.hasCamera = true;
  d.view.position = {0, 1, -5};
  d.meshes.push_back({Shape::Box,
                      Mat4::trs({0, 1, 0}, Quat::euler(0, 30, 0), {1, 1, 1}),
                      {2, 2, 2},
                      {0.9f, 0.2f, 0.1f, 1},
                      Pattern::None,
                      0,
                      0});
  d.meshes.push_back(
      {Shape::Plane, Mat4{}, {20, 1, 20}, {0.3f, 0.6f, 0.2f, 1}, Pattern::Grass, 0, 0});
  d.ui.rect({10, 10, 100, 30}, {0.1f, 0.2f, 0.8f, 1}, 8);
  d.ui.text(font_, "Hello", {10, 10, 100, 30}, 20, {1, 1, 1, 1}, true, TextAlign::Center);
  Image8 img = render(d);
  // Four bytes per pixel, with row 0 at the top as in the UI's coordinates.
  auto px = [&](int x, int y) { return &img.rgba[(static_cast<size_t>(y) * 320 + x) * 4]; };
  // Camera and box centre are both 1 up at x = 0, so the box covers the frame's middle, (160, 90).
  const uint8_t* box = px(160, 90);
  EXPECT_GT(box[0], box[1] + 60) << "the red box sits in the middle";
  const uint8_t* sky = px(300, 5);
  EXPECT_NEAR(sky[2], 0.9 * 255, 2) << "the clear colour fills the sky";
  const uint8_t* button = px(20, 25);
  EXPECT_GT(button[2], 150) << "the UI panel is drawn on top";
}

}  // namespace
}  // namespace gw

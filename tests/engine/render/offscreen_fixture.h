#pragma once
// An offscreen GL context and renderer for tests; tests skip when no context can be made.
#include <memory>
#include <string>

#include "engine/render/egl_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_target.h"
#include "scene_test.h"

namespace gw::testing {

class OffscreenTest : public test::SceneTest {
 protected:
  static constexpr int kW = 640, kH = 360;
  OffscreenTest() : SceneTest("engine/render/fixtures", 1.0 / 60) {}
  // Which GL the context must be (none: the first that works).
  virtual std::optional<gl::Flavor> flavor() const { return std::nullopt; }
  void SetUp() override {
    SceneTest::SetUp();
    std::string error;
    ctx_ = EglContext::create(error, flavor());
    if (!ctx_) GTEST_SKIP() << "no offscreen GL context here: " << error;
    ASSERT_TRUE(renderer_.init(ctx_->api(), error)) << error;
    ASSERT_TRUE(target_.resize(ctx_->api(), kW, kH));
  }
  Image8 frame() {
    target_.bind();
    renderer_.render(engine, kW, kH);
    return readPixels(ctx_->api(), kW, kH);
  }
  const uint8_t* pixel(const Image8& img, int x, int y) {
    return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  }

  std::unique_ptr<EglContext> ctx_;
  FrameRenderer renderer_;
  RenderTarget target_;
};

}  // namespace gw::testing

#pragma once
// An offscreen stage for the game's own prefabs (content from the source tree) on desktop GL
// or GL ES: load a scene text, step it, draw one frame for a golden-image check.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/render/egl_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_target.h"

namespace gw::testing {

class LookStage {
 protected:
  // Skips the test when no context of that flavour can be made.
  void open(gl::Flavor flavor, int width, int height) {
    resetClassState();
    log::setQuiet(true);
    width_ = width;
    height_ = height;
    std::string error;
    ctx_ = EglContext::create(error, flavor);
    if (!ctx_) GTEST_SKIP() << "no offscreen GL context here: " << error;
    ASSERT_TRUE(renderer_.init(ctx_->api(), error)) << error;
    ASSERT_TRUE(target_.resize(ctx_->api(), width, height));
    engine_.setContentRoot(GW_SOURCE_ROOT);
  }
  void close() {
    engine_.clear();
    resetClassState();
    log::setQuiet(false);
  }
  // The scene `text` (called `label` in errors) after `steps` frames.
  Image8 draw(const std::string& text, const std::string& label, int steps) {
    SceneLoader loader(engine_);
    engine_.attach(loader.loadText(text, label));
    for (int i = 0; i < steps; ++i) engine_.step(1.0 / 60);
    target_.bind();
    renderer_.render(engine_, width_, height_);
    return readPixels(ctx_->api(), width_, height_);
  }

  Engine engine_;
  std::unique_ptr<EglContext> ctx_;
  FrameRenderer renderer_;
  RenderTarget target_;
  int width_ = 0, height_ = 0;
};

}  // namespace gw::testing

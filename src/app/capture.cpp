/*
 * Renders the engine's current frame into an offscreen framebuffer and saves the pixels as a PNG.
 * Each capture goes through ready(), which builds the context, renderer and target once.
 */
#include "app/capture.h"

#include "engine/core/engine.h"
#include "engine/render/egl_context.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png_io.h"
#include "engine/render/render_target.h"

namespace gw {

FrameCapture::FrameCapture(int width, int height) : width_(width), height_(height) {}
FrameCapture::~FrameCapture() {
  // GL objects go before their context.
  if (context_) context_->makeCurrent();
  renderer_.reset();
  target_.reset();
  context_.reset();
}

bool FrameCapture::ready() {
  if (tried_) return renderer_ != nullptr;
  // Set before the attempt, so a failed setup is not repeated: later calls return false and error_
  // keeps the reason.
  tried_ = true;
  std::string error;
  context_ = EglContext::create(error);
  if (!context_) {
    error_ = "no offscreen GL context: " + error;
    return false;
  }
  auto renderer = std::make_unique<FrameRenderer>();
  if (!renderer->init(context_->api(), error)) {
    error_ = "renderer cannot start: " + error;
    return false;
  }
  target_ = std::make_unique<RenderTarget>();
  if (!target_->resize(context_->api(), width_, height_)) {
    error_ = "offscreen framebuffer of " + std::to_string(width_) + "x" + std::to_string(height_) +
             " is incomplete";
    return false;
  }
  // Stored last, because a non-null renderer_ is what later calls to ready() take as success.
  renderer_ = std::move(renderer);
  return true;
}

bool FrameCapture::capture(Engine& engine, const std::filesystem::path& png) {
  if (!ready()) return false;
  // GL calls act on the thread's current context, which may have changed since the last capture.
  context_->makeCurrent();
  target_->bind();
  renderer_->render(engine, width_, height_);
  Image8 img = readPixels(context_->api(), width_, height_);
  std::string error;
  if (!writePng(img, png, error)) {
    error_ = error;
    return false;
  }
  return true;
}

}  // namespace gw

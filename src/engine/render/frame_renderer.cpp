/*
 * Loads the font, sets up the GL side with it, then renders each frame by emptying one reused draw
 * list, filling it from the scene and drawing it.
 */
#include "engine/render/frame_renderer.h"

#include "engine/core/log.h"

namespace gw {

bool FrameRenderer::init(const gl::Api& gl, std::string& error) {
  std::string fontError;
  if (!font_.load(FontAtlas::defaultRegular(), FontAtlas::defaultBold(), fontError))
    logError("render: " + fontError + "; texts are not drawn");
  return gl_.init(gl, &font_, error);
}

void FrameRenderer::render(Engine& engine, int width, int height) {
  frame_.clear();
  collectFrame(engine, width, height, font_, frame_, &meshes_);
  gl_.draw(frame_, width, height);
}

}  // namespace gw

#pragma once
// An offscreen colour + depth framebuffer, and reading a frame back as RGBA rows top first.
#include <cstdint>
#include <vector>

#include "engine/render/gl_api.h"

namespace gw {

struct Image8 {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first, alpha 255
};

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)allocates for this size; false when the framebuffer is incomplete.
  bool resize(const gl::Api& gl, int width, int height);
  void bind() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  const gl::Api* gl_ = nullptr;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

// Reads the bound framebuffer's colour.
Image8 readPixels(const gl::Api& gl, int width, int height);

}  // namespace gw

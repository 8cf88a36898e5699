/*
 * Owns a framebuffer with colour and depth renderbuffers, remade when the size changes, and copies
 * finished pixels into an upright, opaque image. The GL table given to resize is kept by pointer
 * and used again by bind and the destructor, so it must outlive the target.
 */
#include "engine/render/render_target.h"

#include <cstring>

namespace gw {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
  // A null pointer means resize never ran, so there is nothing to delete.
  if (!gl_) return;
  gl_->DeleteFramebuffers(1, &fbo_);
  gl_->DeleteRenderbuffers(1, &color_);
  gl_->DeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
}

bool RenderTarget::resize(const gl::Api& gl, int width, int height) {
  // An unchanged size returns early and leaves the current binding alone, whereas a reallocation
  // leaves the new framebuffer bound.
  if (gl_ && width == width_ && height == height_) return true;
  release();
  gl_ = &gl;
  width_ = width;
  height_ = height;
  gl.GenFramebuffers(1, &fbo_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.GenRenderbuffers(1, &color_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, color_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl.GenRenderbuffers(1, &depth_);
  gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Needs an earlier resize, which sets `gl_`. The viewport is not touched.
void RenderTarget::bind() const { gl_->BindFramebuffer(GL_FRAMEBUFFER, fbo_); }

Image8 readPixels(const gl::Api& gl, int width, int height) {
  Image8 img;
  img.width = width;
  img.height = height;
  img.rgba.resize(static_cast<size_t>(width) * height * 4);
  // Rows are packed without padding, matching the buffer size above; the setting stays in force
  // afterwards.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL rows run bottom-up; PNG rows top-down.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in: a height of 5 swaps 0 with 4 and 1 with 3, and the middle row
  // stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = img.rgba.data() + y * row;
    uint8_t* b = img.rgba.data() + (height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // Blending leaves alpha below 1; a screenshot is opaque.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

}  // namespace gw

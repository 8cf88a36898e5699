#pragma once
// An offscreen GL context through EGL's surfaceless platform: no window system needed, so
// captures, golden images and benchmarks run on any machine. Rendering goes into a
// RenderTarget (framebuffer object).
#include <memory>
#include <optional>
#include <string>

#include "engine/render/gl_api.h"

namespace gw {

class EglContext {
 public:
  // Tries desktop OpenGL 3.3 core first, then OpenGL ES 3.0 (or only `only`). Returns null and
  // fills `error` (which step failed, with the EGL error code) when none can be made.
  static std::unique_ptr<EglContext> create(std::string& error,
                                            std::optional<gl::Flavor> only = std::nullopt);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool makeCurrent();
  const gl::Api& api() const { return api_; }
  gl::Flavor flavor() const { return api_.flavor; }

 private:
  EglContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
  gl::Api api_;
};

}  // namespace gw

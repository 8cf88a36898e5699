#pragma once
// Offscreen captures of the running game as PNG files (headless runs, the demo, the docs'
// screenshots). The GL context is made on first use; when none can be made, or a file cannot
// be written, capture() says why and returns false.
#include <filesystem>
#include <memory>
#include <string>

namespace gw {

class Engine;
class EglContext;
class FrameRenderer;
class RenderTarget;

class FrameCapture {
 public:
  explicit FrameCapture(int width = 1280, int height = 720);
  ~FrameCapture();
  FrameCapture(const FrameCapture&) = delete;
  FrameCapture& operator=(const FrameCapture&) = delete;

  // Makes the offscreen context now; false with error() when it cannot.
  bool ready();
  bool capture(Engine& engine, const std::filesystem::path& png);
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  bool tried_ = false;
  std::string error_;
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<RenderTarget> target_;
};

}  // namespace gw

#pragma once
// Browser events into game input: every touch point is its own pointer (hold the throttle and
// steer while pressing an arm button), the mouse is one more, keys drive and pause. Positions
// arrive in CSS pixels of the canvas and are scaled to its drawing-buffer pixels.
#include "engine/render/game_input.h"

namespace gw {

class WebInput {
 public:
  explicit WebInput(Engine& engine) : input_(engine) {}
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Registers the callbacks on this canvas (a CSS selector) and on the window.
  void attach(const char* canvas);
  // CSS size of the canvas and its drawing-buffer size.
  void setSizes(double cssW, double cssH, int drawableW, int drawableH);
  void releaseAll() { input_.releaseAll(); }
  GameInput& game() { return input_; }

  // Event entry points (the html5 callbacks land here).
  void touch(int eventType, int id, double x, double y);
  void mouse(int eventType, double x, double y);
  bool key(const char* name, bool down, bool repeat);

 private:
  GameInput input_;
  const char* canvas_ = nullptr;
  float scaleX_ = 1, scaleY_ = 1;
};

// Pointer ids: the mouse is 0, touch point `identifier` is identifier + 1.
constexpr uint64_t kWebMousePointer = 0;

}  // namespace gw

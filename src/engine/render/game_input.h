#pragma once
// Game input shared by the window and the browser front ends: pointers (the mouse and each
// finger) press, hold and release UI buttons and drag sliders through the engine's input
// queue; named keys hold the driving axes of PlayerInput ("Throttle", "Steer"), pause, ask for
// a screenshot and trigger PlayerInput's "CycleNetwork" action (bound by the executable). The
// front ends only translate their own events into these calls.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref.h"

namespace gw {

class Engine;
class Button;
class Slider;

enum class GameKey { Up, Down, Left, Right, Pause, Screenshot, Network };

class GameInput {
 public:
  // `pauseType` is the component whose pause and resume operations the pause key calls.
  explicit GameInput(Engine& engine, std::string pauseType = "GameManager")
      : engine_(engine), pauseType_(std::move(pauseType)) {}

  // The UI is laid out in drawable pixels; pointer positions come in the same pixels.
  void setDrawableSize(int width, int height);
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }

  // Each pointer id holds at most one button or slider; a second down on the same id first
  // finishes the lost release.
  void pointerDown(uint64_t id, float x, float y);
  void pointerMove(uint64_t id, float x, float y);
  void pointerUp(uint64_t id, float x, float y);
  // A pointer taken away without a release (a cancelled touch): no click.
  void pointerCancel(uint64_t id);
  void key(GameKey k, bool down);
  // Pointers and keys up (focus lost, page hidden).
  void releaseAll();

  bool takeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
  }

 private:
  void updateDrive();
  void togglePause();

  Engine& engine_;
  std::string pauseType_;
  int drawableW_ = 1280, drawableH_ = 720;
  struct Held {
    Ref<Button> button;
    Ref<Slider> slider;
  };
  std::map<uint64_t, Held> held_;
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  bool screenshot_ = false;
};

}  // namespace gw

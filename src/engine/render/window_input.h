#pragma once
// Turns SDL events into game input: pointers (mouse and each finger) press, hold and release
// UI buttons through the engine's input queue; keys drive and pause.
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref.h"

namespace gw {

class Engine;
class Button;
class Slider;

class WindowInput {
 public:
  // `pauseType` is the component whose pause and resume operations Escape calls.
  explicit WindowInput(Engine& engine, std::string pauseType = "GameManager")
      : engine_(engine), pauseType_(std::move(pauseType)) {}

  // Screen sizes: events come in window points, the UI is laid out in drawable pixels.
  void setSizes(int windowW, int windowH, int drawableW, int drawableH);
  // Returns false when the event asks to close the window.
  bool handle(const SDL_Event& e);
  // Pointers and keys up (focus lost, scene change).
  void releaseAll();

  bool takeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
  }

 private:
  void pointerDown(uint64_t id, float x, float y);
  void pointerMove(uint64_t id, float x, float y);
  void pointerUp(uint64_t id, float x, float y);
  void key(SDL_Keycode k, bool down);
  void updateDrive();
  void togglePause();
  void cycleReachability();

  Engine& engine_;
  std::string pauseType_;
  float scaleX_ = 1, scaleY_ = 1;
  int drawableW_ = 1280, drawableH_ = 720;
  struct Held {
    Ref<Button> button;
    Ref<Slider> slider;
  };
  std::map<uint64_t, Held> held_;
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  bool screenshot_ = false;
};

// Pointer id of the mouse; fingers use their SDL finger id + 1.
constexpr uint64_t kMousePointer = 0;

}  // namespace gw

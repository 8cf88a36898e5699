#pragma once
// Turns SDL events into game input: the mouse and each finger are pointers, keys are the
// game's named keys (see game_input.h for what they do).
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "engine/render/game_input.h"

namespace gw {

class WindowInput {
 public:
  // `pauseType` is the component whose pause and resume operations Escape calls.
  explicit WindowInput(Engine& engine, std::string pauseType = "GameManager")
      : input_(engine, std::move(pauseType)) {}

  // Screen sizes: events come in window points, the UI is laid out in drawable pixels.
  void setSizes(int windowW, int windowH, int drawableW, int drawableH);
  // Returns false when the event asks to close the window.
  bool handle(const SDL_Event& e);
  // Pointers and keys up (focus lost, scene change).
  void releaseAll() { input_.releaseAll(); }

  bool takeScreenshotRequest() { return input_.takeScreenshotRequest(); }

 private:
  void key(SDL_Keycode k, bool down);

  GameInput input_;
  float scaleX_ = 1, scaleY_ = 1;
};

// Pointer id of the mouse; fingers use their SDL finger id + 1.
constexpr uint64_t kMousePointer = 0;

}  // namespace gw

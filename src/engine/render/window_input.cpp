/*
 * Translates SDL events into pointer and key calls on the game input. Mouse positions are scaled
 * from window points to drawable pixels with the factors from setSizes, which must be called again
 * whenever either size changes; finger positions are multiplied by the drawable size directly.
 */
#include "engine/render/window_input.h"

#include <algorithm>

namespace gw {

void WindowInput::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
  input_.setDrawableSize(drawableW, drawableH);
  // An 800 point window with 1600 drawable pixels gives 2. The floor of 1 avoids dividing by zero.
  scaleX_ = float(input_.drawableWidth()) / float(std::max(windowW, 1));
  scaleY_ = float(input_.drawableHeight()) / float(std::max(windowH, 1));
}

bool WindowInput::handle(const SDL_Event& e) {
  const float w = float(input_.drawableWidth()), h = float(input_.drawableHeight());
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events under this id; letting them through would
      // press twice for one finger.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.pointerDown(kMousePointer, e.button.x * scaleX_, e.button.y * scaleY_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        input_.pointerMove(kMousePointer, e.motion.x * scaleX_, e.motion.y * scaleY_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        input_.pointerUp(kMousePointer, e.button.x * scaleX_, e.button.y * scaleY_);
      break;
    // Fingers come normalised to the window; each finger is its own pointer, so two joint
    // buttons can be held at once.
    case SDL_FINGERDOWN:
      // The + 1 keeps finger id 0 apart from the mouse, whose pointer id is 0.
      input_.pointerDown(uint64_t(e.tfinger.fingerId) + 1, e.tfinger.x * w, e.tfinger.y * h);
      break;
    case SDL_FINGERMOTION:
      input_.pointerMove(uint64_t(e.tfinger.fingerId) + 1, e.tfinger.x * w, e.tfinger.y * h);
      break;
    case SDL_FINGERUP:
      input_.pointerUp(uint64_t(e.tfinger.fingerId) + 1, e.tfinger.x * w, e.tfinger.y * h);
      break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-down events; only the first is a press.
      if (!e.key.repeat) key(e.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      key(e.key.keysym.sym, false);
      break;
    case SDL_WINDOWEVENT:
      // Releases may go to another window once focus is lost, which would leave keys or pointers
      // stuck down.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.releaseAll();
      break;
    default:
      break;
  }
  return true;
}

// Keycodes follow the keyboard layout, so the letters are matched by character, not by position on
// the keyboard.
void WindowInput::key(SDL_Keycode k, bool down) {
  switch (k) {
    case SDLK_UP:
    case SDLK_w:
      return input_.key(GameKey::Up, down);
    case SDLK_DOWN:
    case SDLK_s:
      return input_.key(GameKey::Down, down);
    case SDLK_LEFT:
    case SDLK_a:
      return input_.key(GameKey::Left, down);
    case SDLK_RIGHT:
    case SDLK_d:
      return input_.key(GameKey::Right, down);
    case SDLK_ESCAPE:
      return input_.key(GameKey::Pause, down);
    case SDLK_F12:
      return input_.key(GameKey::Screenshot, down);
    case SDLK_n:
      return input_.key(GameKey::Network, down);
    default:
      return;
  }
}

}  // namespace gw

#include "engine/render/window_input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "platform/device.h"
#include "platform/drive_input.h"

namespace gw {
namespace {

Component* firstLive(Engine& engine, std::string_view typeName) {
  for (auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->destroyed())
      if (Component* c = o->getComponent(typeName)) return c;
  return nullptr;
}

bool callOp(Component& c, std::string_view name) {
  const OpInfo* op = c.type().op(name);
  if (!op) return false;
  op->invoke(c, {});
  return true;
}

}  // namespace

void WindowInput::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
  drawableW_ = std::max(drawableW, 1);
  drawableH_ = std::max(drawableH, 1);
  scaleX_ = float(drawableW_) / float(std::max(windowW, 1));
  scaleY_ = float(drawableH_) / float(std::max(windowH, 1));
}

bool WindowInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointerDown(kMousePointer, e.button.x * scaleX_, e.button.y * scaleY_);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointerMove(kMousePointer, e.motion.x * scaleX_, e.motion.y * scaleY_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointerUp(kMousePointer, e.button.x * scaleX_, e.button.y * scaleY_);
      break;
    // Fingers come normalised to the window; each finger is its own pointer, so two joint
    // buttons can be held at once.
    case SDL_FINGERDOWN:
      pointerDown(uint64_t(e.tfinger.fingerId) + 1, e.tfinger.x * drawableW_,
                  e.tfinger.y * drawableH_);
      break;
    case SDL_FINGERMOTION:
      pointerMove(uint64_t(e.tfinger.fingerId) + 1, e.tfinger.x * drawableW_,
                  e.tfinger.y * drawableH_);
      break;
    case SDL_FINGERUP:
      pointerUp(uint64_t(e.tfinger.fingerId) + 1, e.tfinger.x * drawableW_,
                e.tfinger.y * drawableH_);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) key(e.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      key(e.key.keysym.sym, false);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      break;
    default:
      break;
  }
  return true;
}

void WindowInput::pointerDown(uint64_t id, float x, float y) {
  if (held_.count(id)) pointerUp(id, x, y);  // a lost release: finish the old press first
  Held h;
  if (Button* b = hitTest(engine_, x, y, drawableW_, drawableH_)) {
    h.button = b->refAs<Button>();
    engine_.queueInput([r = h.button] {
      if (Button* b = r.get()) b->pointerDown();
    });
  } else if (Slider* s = sliderAt(engine_, x, y, drawableW_, drawableH_)) {
    h.slider = s->refAs<Slider>();
  }
  held_[id] = h;
  pointerMove(id, x, y);
}

void WindowInput::pointerMove(uint64_t id, float x, float y) {
  auto it = held_.find(id);
  if (it == held_.end() || !it->second.slider) return;
  engine_.queueInput([r = it->second.slider, x, y, w = drawableW_, h = drawableH_] {
    if (Slider* s = r.get()) s->setValue(sliderValueAt(*s, x, y, w, h));
  });
}

void WindowInput::pointerUp(uint64_t id, float x, float y) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Ref<Button> pressed = it->second.button;
  held_.erase(it);
  if (!pressed) return;
  // Released over the same button: that is a click too.
  bool over = hitTest(engine_, x, y, drawableW_, drawableH_) == pressed.get();
  engine_.queueInput([pressed, over] {
    if (Button* b = pressed.get()) b->pointerUp();
    if (Button* b = pressed.get(); b && over) b->click();
  });
}

void WindowInput::releaseAll() {
  for (auto& [id, h] : held_)
    if (h.button)
      engine_.queueInput([r = h.button] {
        if (Button* b = r.get()) b->pointerUp();
      });
  held_.clear();
  up_ = down_ = left_ = right_ = false;
  updateDrive();
}

void WindowInput::key(SDL_Keycode k, bool down) {
  switch (k) {
    case SDLK_UP:
    case SDLK_w:
      up_ = down;
      break;
    case SDLK_DOWN:
    case SDLK_s:
      down_ = down;
      break;
    case SDLK_LEFT:
    case SDLK_a:
      left_ = down;
      break;
    case SDLK_RIGHT:
    case SDLK_d:
      right_ = down;
      break;
    case SDLK_ESCAPE:
      if (down) togglePause();
      return;
    case SDLK_F12:
      if (down) screenshot_ = true;
      return;
    case SDLK_n:
      if (down) cycleReachability();
      return;
    default:
      return;
  }
  updateDrive();
}

void WindowInput::updateDrive() {
  DriveInput::setKeyboard(float(up_) - float(down_), float(right_) - float(left_));
}

void WindowInput::togglePause() {
  // The level's own pause and resume, as its on-screen buttons call them.
  engine_.queueInput([&engine = engine_, type = pauseType_] {
    Component* gm = firstLive(engine, type);
    if (!gm) return;
    const FieldInfo* paused = gm->type().field("SoundBool");
    bool isPaused = paused && std::holds_alternative<bool>(paused->read(*gm)) &&
                    std::get<bool>(paused->read(*gm));
    if (!callOp(*gm, isPaused ? "ResumeFn" : "PausePanelFn"))
      logLine("window: the game manager has no pause operation");
  });
}

void WindowInput::cycleReachability() {
  Reachability next = Device::reachability() == Reachability::Wifi      ? Reachability::NotReachable
                      : Device::reachability() == Reachability::Carrier ? Reachability::Wifi
                                                                        : Reachability::Carrier;
  Device::setReachability(next);
  logLine(std::string("window: network ") + reachabilityName(next));
}

}  // namespace gw

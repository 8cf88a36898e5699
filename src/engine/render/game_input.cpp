/*
 * Turns pointer and key events into calls on the game's buttons, sliders, pause operations and
 * drive axes. Hit tests run at once, but changes to components go through the engine's input
 * queue, holding a Ref that is looked up again when the call runs, so a component gone by then is
 * skipped. held_ ties each pointer id to the button or slider it pressed until release or cancel.
 * Drive keys skip the queue and set the PlayerInput axes directly.
 */
#include "engine/render/game_input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/player_input.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace gw {
namespace {

Component* firstLive(Engine& engine, std::string_view typeName) {
  for (auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->destroyed())
      if (Component* c = o->getComponent(typeName)) return c;
  return nullptr;
}

// False only when the type has no operation of that name; what the operation itself does is not
// reported.
bool callOp(Component& c, std::string_view name) {
  const OpInfo* op = c.type().op(name);
  if (!op) return false;
  op->invoke(c, {});
  return true;
}

void release(Engine& engine, const Ref<Button>& button) {
  engine.queueInput([button] {
    if (Button* b = button.get()) b->pointerUp();
  });
}

}  // namespace

void GameInput::setDrawableSize(int width, int height) {
  // At least 1 each way, so hit tests and slider positions are never worked out against a zero
  // size.
  drawableW_ = std::max(width, 1);
  drawableH_ = std::max(height, 1);
}

void GameInput::pointerDown(uint64_t id, float x, float y) {
  if (held_.count(id)) pointerUp(id, x, y);  // a lost release: finish the old press first
  Held h;
  // A button wins over a slider under the same point, and a press on neither is still recorded,
  // with both refs empty.
  if (Button* b = hitTest(engine_, x, y, drawableW_, drawableH_)) {
    h.button = b->refAs<Button>();
    engine_.queueInput([r = h.button] {
      if (Button* b = r.get()) b->pointerDown();
    });
  } else if (Slider* s = sliderAt(engine_, x, y, drawableW_, drawableH_)) {
    h.slider = s->refAs<Slider>();
  }
  held_[id] = h;
  // Makes a slider jump to the pressed point without waiting for a drag. The entry must be in
  // held_ by now, as pointerMove looks it up; for a button this does nothing.
  pointerMove(id, x, y);
}

void GameInput::pointerMove(uint64_t id, float x, float y) {
  auto it = held_.find(id);
  if (it == held_.end() || !it->second.slider) return;
  // The position and drawable size are captured by value, so a later resize does not shift a move
  // already queued.
  engine_.queueInput([r = it->second.slider, x, y, w = drawableW_, h = drawableH_] {
    if (Slider* s = r.get()) s->setValue(sliderValueAt(*s, x, y, w, h));
  });
}

void GameInput::pointerUp(uint64_t id, float x, float y) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  Ref<Button> pressed = it->second.button;
  held_.erase(it);
  if (!pressed) return;
  // Released over the same button: that is a click too.
  bool over = hitTest(engine_, x, y, drawableW_, drawableH_) == pressed.get();
  // pointerUp comes before click, and the ref is looked up again between them in case the button
  // is gone. Released elsewhere, the button gets pointerUp alone.
  engine_.queueInput([pressed, over] {
    if (Button* b = pressed.get()) b->pointerUp();
    if (Button* b = pressed.get(); b && over) b->click();
  });
}

// Lets a held button go without a click; a slider keeps the value it last got.
void GameInput::pointerCancel(uint64_t id) {
  auto it = held_.find(id);
  if (it == held_.end()) return;
  if (it->second.button) release(engine_, it->second.button);
  held_.erase(it);
}

void GameInput::releaseAll() {
  for (auto& [id, h] : held_)
    if (h.button) release(engine_, h.button);
  held_.clear();
  // Keys held now may never report their release here, so all four are cleared and the axes return
  // to 0.
  up_ = down_ = left_ = right_ = false;
  updateDrive();
}

void GameInput::key(GameKey k, bool down) {
  switch (k) {
    case GameKey::Up:
      up_ = down;
      break;
    case GameKey::Down:
      down_ = down;
      break;
    case GameKey::Left:
      left_ = down;
      break;
    case GameKey::Right:
      right_ = down;
      break;
    case GameKey::Pause:
      if (down) togglePause();
      return;
    case GameKey::Screenshot:
      if (down) screenshot_ = true;
      return;
    case GameKey::Network:
      if (down) PlayerInput::triggerAction(PlayerInput::kCycleNetwork);
      return;
  }
  updateDrive();
}

void GameInput::updateDrive() {
  // Opposite keys cancel out: up alone gives 1, down alone -1, both together 1 - 1 = 0.
  PlayerInput::setAxis(PlayerInput::kThrottle, float(up_) - float(down_));
  PlayerInput::setAxis(PlayerInput::kSteer, float(right_) - float(left_));
}

void GameInput::togglePause() {
  // The level's own pause and resume, as its on-screen buttons call them.
  engine_.queueInput([&engine = engine_, type = pauseType_] {
    Component* gm = firstLive(engine, type);
    if (!gm) return;
    const FieldInfo* paused = gm->type().field("SoundBool");
    // A missing or non-bool SoundBool counts as not paused, which picks PausePanelFn; the type
    // check comes first because std::get throws on another type.
    bool isPaused = paused && std::holds_alternative<bool>(paused->read(*gm)) &&
                    std::get<bool>(paused->read(*gm));
    if (!callOp(*gm, isPaused ? "ResumeFn" : "PausePanelFn"))
      logLine("window: the game manager has no pause operation");
  });
}

}  // namespace gw

#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
// Each button, from when it first comes to life in a running scene; a handle reads empty once
// its button is gone, and empty handles are dropped as the list grows.
struct Registry {
  std::vector<Ref<Button>> buttons;
  size_t pruneAt = 64;
};
Registry& liveButtons() {
  static Registry r;
  return r;
}

void fire(const std::vector<Binding>& list) {
  // A binding may change the list (a handler that locks or rebinds): run a copy.
  std::vector<Binding> copy = list;
  for (const Binding& b : copy) b.invoke();
}
}  // namespace

void Button::describe(TypeBuilder& t) {
  t.field("interactable", &Button::interactable)
      .field("bindingsEnabled", &Button::bindingsEnabled)
      .field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp)
      .field("onClickAlways", &Button::onClickAlways)
      .op("Click", &Button::click)
      .op("Lock", &Button::lock)
      .op("Unlock", &Button::unlock);
}

bool Button::live() const { return !destroyed() && isActiveAndEnabled(); }

bool Button::responsive() const { return live() && interactable && bindingsEnabled; }

void Button::click() {
  if (!live()) return;
  if (responsive()) fire(onClick);
  if (live()) fire(onClickAlways);
}

void Button::pointerDown() {
  if (!responsive()) return;
  pressed_ = true;
  fire(onPointerDown);
}

void Button::pointerUp() {
  // A release always ends the press, so a button locked while held does not stay down.
  pressed_ = false;
  if (!responsive()) return;
  fire(onPointerUp);
}

void Button::lock() {
  interactable = false;
  bindingsEnabled = false;
  pressed_ = false;
}

void Button::unlock() {
  interactable = true;
  bindingsEnabled = true;
}

void Button::onDeactivate() { pressed_ = false; }

void Button::onCreate() {
  Registry& r = liveButtons();
  if (r.buttons.size() >= r.pruneAt) {
    std::erase_if(r.buttons, [](const Ref<Button>& b) { return !b; });
    r.pruneAt = std::max<size_t>(64, 2 * r.buttons.size());
  }
  r.buttons.push_back(refAs<Button>());
}

void Button::forEachLive(const Engine& engine, const std::function<void(Button&)>& fn) {
  // By index: a handler may bring more buttons to life.
  auto& buttons = liveButtons().buttons;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* b = buttons[i].get();
    if (b && &b->engine() == &engine && b->object().activeInHierarchy()) fn(*b);
  }
}

GW_COMPONENT(Button);

}  // namespace gw

#include "engine/ui/button.h"

#include "engine/core/reflection.h"

namespace gw {
namespace {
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

GW_COMPONENT(Button);

}  // namespace gw

#pragma once
// Components that act on the on-screen interface: one keeps every shown button interactable,
// one counts the taps of a button, one steps through a short row of display cars.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Button;

// Every frame, makes every button on a live object interactable. A locked button (bindings
// off) stays locked: only the look and the always-firing taps change.
class EnableAllUIButtons : public Component {
 public:
  static void describe(TypeBuilder&) {}
  void onFrame() override;
};

// Flips `buttonPressed` on every click of `uiButton` (a listener added at scene start).
class ButtonController : public Component {
 public:
  static void describe(TypeBuilder& t);
  Ref<Button> uiButton;
  bool buttonPressed = false;
  void onStart() override;
  void flipPressed() { buttonPressed = !buttonPressed; }
};

// RightFn shows car `counter` of the first four and hides the other three, then counts up;
// LeftFn counts down and shows that car, hiding nothing.
class RIGHTLEFT : public Component {
 public:
  static constexpr int kShown = 4;
  static void describe(TypeBuilder& t);
  ObjectRefs Cars;
  int counter = 0;
  void RightFn();
  void LeftFn();
};

}  // namespace gw

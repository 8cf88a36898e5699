#include "vehicles/interface_components.h"

#include <string>

#include "engine/core/binding.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "level/object_ops.h"

namespace gw {

void EnableAllUIButtons::onFrame() {
  // The buttons' own list: a walk of every object of a large site each frame cost more than
  // the rest of the frame's interface.
  Button::forEachLive(engine(), [](Button& b) { b.setInteractable(true); });
}

void ButtonController::describe(TypeBuilder& t) {
  t.field("uiButton", &ButtonController::uiButton)
      .field("buttonPressed", &ButtonController::buttonPressed)
      .op("flipPressed", &ButtonController::flipPressed);
}

void ButtonController::onStart() {
  Button* b = uiButton.get();
  if (!b) {
    logLine("ButtonController on '" + object().path() + "': no uiButton to listen to");
    return;
  }
  b->onClick.push_back(Binding(ref(), type().op("flipPressed")));
}

void RIGHTLEFT::describe(TypeBuilder& t) {
  t.field("Cars", &RIGHTLEFT::Cars)
      .field("counter", &RIGHTLEFT::counter)
      .op("RightFn", &RIGHTLEFT::RightFn)
      .op("LeftFn", &RIGHTLEFT::LeftFn)
      .validate(+[](const RIGHTLEFT& r) {
        if (r.Cars.size() < kShown)
          throw FieldError("Cars: needs at least 4 display cars, has " +
                           std::to_string(r.Cars.size()));
      });
}

void RIGHTLEFT::RightFn() {
  logLine("RIGHTLEFT: counter " + std::to_string(counter));
  if (counter >= 0 && counter < kShown)
    for (int i = 0; i < kShown; ++i) ops::setActive(Cars, static_cast<size_t>(i), i == counter);
  ++counter;
}

void RIGHTLEFT::LeftFn() {
  --counter;
  // Before the first car or past the list there is nothing to show.
  if (counter < 0 || static_cast<size_t>(counter) >= Cars.size()) {
    logLine("RIGHTLEFT: no car " + std::to_string(counter) + " to show");
    return;
  }
  ops::setActive(Cars, static_cast<size_t>(counter), true);
}

GW_COMPONENT(EnableAllUIButtons);
GW_COMPONENT(ButtonController);
GW_COMPONENT(RIGHTLEFT);

}  // namespace gw

#pragma once
// What the main menu asks of the vehicle garage: show or hide its scenery and stop its list
// animation. The garage component derives from this and publishes itself in `instance`; while
// no garage is in the scene every call is a logged no-op.
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace gw {

class MenuGarage : public Component {
 public:
  static inline Shared<Ref<MenuGarage>> instance;

  // Activates or deactivates the garage scenery (`Garage_Items`).
  virtual void setGarageItemsActive(bool active) = 0;
  // Stops the garage's list animation after its delay.
  virtual void disableanimtion() = 0;
};

// Calls `fn` on the garage, or logs that there is none.
template <class Fn>
void garageCall(const char* what, Fn&& fn) {
  if (MenuGarage* g = MenuGarage::instance.get().get()) {
    fn(*g);
    return;
  }
  logLine(std::string("menu: no garage for ") + what + "; skipped");
}

}  // namespace gw

#pragma once
// On a level or mode button that can be locked: a tap on the locked button (which reaches this
// through the button's always-firing click) opens the garage's locked notice.
#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class PopUps : public Component {
 public:
  static void describe(TypeBuilder& t);

  // Level button: locked when its second child (the level label) is hidden and it is not
  // interactable. Without an argument the button is this component's own object.
  void OnButtonClick(SceneObject* button);
  // Mode button: locked when it is not interactable.
  void onButtonClick_Mode(SceneObject* button);
};

}  // namespace gw

#pragma once
// A lock mark on a menu button: the mark object shows exactly while the button is not
// interactable, so a mode or level opened by the menu's unlock step loses its lock.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Button;

class MenuLockMark : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Button> button;  // the button whose state the mark follows
  ObjectRef mark;      // shown while that button is locked

  void onFrame() override;
};

}  // namespace gw

#pragma once
// The chosen level's mark in a level panel: shows while the stored level index is this
// button's level and the button is open, so the player sees which level PLAY starts.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class Button;
class TypeBuilder;

class MenuLevelChoiceMark : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Button> button;  // the level's button
  int level = 0;       // its level index
  ObjectRef mark;      // shown while that level is the chosen one

  void onStart() override { follow(); }
  void onFrame() override { follow(); }

 private:
  void follow();
};

}  // namespace gw

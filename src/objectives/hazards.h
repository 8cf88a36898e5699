#pragma once
// Hazards: walls that cost the vehicle health (PlayerHealth, on the vehicle) and a wall that
// stops every vehicle for the rest of the level (WallHit). AllTriggerCodeF is a placeholder
// the scenes may carry; it does nothing.
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class Slider;
class TypeBuilder;

class PlayerHealth : public Component {
 public:
  Ref<Slider> PlayerSlider;
  int CurrentHealth = 500;
  ObjectRef FailPanel;

  static inline Shared<bool> fail{false};  // the vehicle has failed this level

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onCollision(Collision& c) override;
};

class WallHit : public Component {
 public:
  ObjectRefs AllPlayers;  // vehicles with a car controller

  static void describe(TypeBuilder& t);
  void onCollision(Collision& c) override;
};

class AllTriggerCodeF : public Component {
 public:
  static void describe(TypeBuilder&) {}
};

}  // namespace gw

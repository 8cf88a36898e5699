#pragma once
// DayNightChoice: the main menu's day and night buttons store the player's choice
// (store::DayOrNight), which the gameplay scene reads at its start; each button also runs the
// menu's day-or-night step as before.
#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class DayNightChoice : public Component {
 public:
  static void describe(TypeBuilder& t);
  void ChooseDay();
  void ChooseNight();
};

}  // namespace gw

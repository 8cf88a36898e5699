/*
 * Writes the player's choice to the stored DayOrNight key, 0 for day and 1 for night, through two
 * operations bound by name.
 */
#include "frontend/day_night_choice.h"

#include "engine/core/reflection.h"
#include "store/keys.h"

namespace gw {

void DayNightChoice::describe(TypeBuilder& t) {
  t.op("ChooseDay", &DayNightChoice::ChooseDay).op("ChooseNight", &DayNightChoice::ChooseNight);
}

void DayNightChoice::ChooseDay() { store::DayOrNight.set(0); }
void DayNightChoice::ChooseNight() { store::DayOrNight.set(1); }

GW_COMPONENT(DayNightChoice);

}  // namespace gw

#include "store/vehicle_rules.h"

#include <optional>

#include "store/level_table.h"

namespace gw {

VehicleList playerVehicleList(int modeGlowIndex, int levelIndex) {
  return levelRow(modeGlowIndex, levelIndex).secondRole ? VehicleList::Dump : VehicleList::Modes;
}

VehicleRole vehicleRoleForLevel(int modeGlowIndex, int levelIndex) {
  const std::optional<Mode> m = modeFromGlow(modeGlowIndex);
  if (!m) return VehicleRole::First;
  // The first role is the one of the listed levels: past the last level a mode with a second
  // role reads the second.
  if (levelIndex < 0 || levelIndex >= levelCount(*m))
    return hasSecondRole(*m) ? VehicleRole::Second : VehicleRole::First;
  return levelRow(*m, levelIndex).secondRole ? VehicleRole::Second : VehicleRole::First;
}

}  // namespace gw

#include "store/vehicle_rules.h"

#include <algorithm>
#include <initializer_list>

namespace gw {
namespace {

bool oneOf(int v, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), v) != set.end();
}

}  // namespace

VehicleList playerVehicleList(int modeGlowIndex, int levelIndex) {
  switch (modeGlowIndex) {
    case 0:
      return oneOf(levelIndex, {1, 3, 4, 6, 7, 9, 11, 13}) ? VehicleList::Dump : VehicleList::Modes;
    case 1:
    case 2:
    case 3:
      return levelIndex == 2 ? VehicleList::Dump : VehicleList::Modes;
    default:
      return VehicleList::Modes;
  }
}

VehicleRole vehicleRoleForLevel(int modeGlowIndex, int levelIndex) {
  switch (modeGlowIndex) {
    case 0:
      return oneOf(levelIndex, {0, 2, 5, 8, 10, 12, 14}) ? VehicleRole::First : VehicleRole::Second;
    case 1:
    case 2:
    case 3:
      return oneOf(levelIndex, {0, 1, 3, 4}) ? VehicleRole::First : VehicleRole::Second;
    default:
      return VehicleRole::First;
  }
}

}  // namespace gw

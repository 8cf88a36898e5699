#include "level/level_rules.h"

#include <algorithm>
#include <initializer_list>

namespace gw::level_rules {
namespace {
enum Mode { Fork = 0, Excavator = 1, Rockpicking = 2, Loader = 3, RoadRoller = 4 };

bool in(int level, std::initializer_list<int> levels) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}
// Modes 2 to 4 share their level plan: level 2 is the carry-truck level, 3 the road level.
bool middleMode(int mode) { return mode >= Excavator && mode <= Loader; }
}  // namespace

bool removesCity(int mode, int level) {
  switch (mode) {
    case Fork:
      return in(level, {3, 4, 6, 7, 9});
    case Excavator:
    case Loader:
      return in(level, {1, 4});
    case Rockpicking:
      return level == 1;
    default:
      return false;
  }
}

bool isTrafficLevel(int mode, int level) {
  if (mode == Fork) return in(level, {5, 8, 10, 14});
  return middleMode(mode) && level == 3;
}

bool clearsTraffic(int mode, int level) {
  if (mode == Fork) return !in(level, {0, 1, 2, 4, 6, 7, 9});
  if (middleMode(mode)) return !in(level, {0, 1, 2, 4});
  return false;
}

bool callsTraffic(int mode, int level) {
  if (mode == Fork) return in(level, {3, 5, 8, 10, 11, 12, 13, 14});
  return middleMode(mode) && level == 3;
}

bool showsInBetweenCamera(int mode, int level) {
  return (mode == Excavator || mode == Rockpicking) && in(level, {1, 4});
}

LevelVehicles levelVehicles(int mode, int level) {
  LevelVehicles v;
  if (mode == Fork) {
    bool truck = in(level, {0, 2, 5, 8, 10, 12, 14});
    v.modes = truck;
    v.dump = !truck;
  } else if (mode == Excavator) {
    v.modes = level != 2;
    v.dump = level == 2;
    v.companion = in(level, {0, 1, 4});
  } else if (middleMode(mode)) {
    v.modes = level != 2;
    v.dump = level == 2;
  } else {
    v.modes = true;
  }
  return v;
}

std::optional<ControlState> modeBlock(int mode, int level) {
  const int levels = mode == Fork ? 15 : 5;
  if (mode < Fork || mode > RoadRoller || level < 0 || level >= levels) return std::nullopt;
  ControlState s;
  switch (mode) {
    case Fork:
      s.driving = true;
      s.forkButtons = true;
      s.healthBarShown = in(level, {8, 10, 12, 14});
      break;
    case Excavator: {
      bool arm = in(level, {1, 4});  // the excavator is worked from its arm panel
      s.driving = !arm;
      s.vehicleCamera = !arm;
      s.mode2Controls = arm;
      s.fillBar = arm;
      break;
    }
    case Rockpicking: {
      bool arm = in(level, {1, 4});
      s.driving = !arm;
      s.vehicleCamera = !arm;
      s.mode2Controls = false;
      s.fillBar = false;
      s.cameraSwitch = arm;
      s.mode3Controls = false;
      s.stonesForSand = level == 2;
      break;
    }
    case Loader:
      s.driving = true;
      s.vehicleCamera = true;
      s.mode2Controls = false;
      s.fillBar = false;
      s.mode3Controls = false;
      s.stonesForSand = level == 2;
      break;
    case RoadRoller:
      s.driving = true;
      s.vehicleCamera = true;
      s.mode2Controls = false;
      s.fillBar = false;
      s.cameraSwitch = false;
      s.mode3Controls = false;
      break;
  }
  return s;
}

std::string winEvent(int mode, int advancedLevel) {
  return "mode" + std::to_string(mode + 1) + "_lvl" + std::to_string(advancedLevel + 1) + "_win";
}

}  // namespace gw::level_rules

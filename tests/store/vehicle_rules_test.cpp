#include "store/vehicle_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace gw {
namespace {

// Per mode glow index: the levels in which the driven vehicle is in dump_Vehicles and the
// levels that use the mode's second role.
struct ModeRule {
  int modeGlow;
  int levels;
  std::set<int> dumpLevels;
  std::set<int> secondRoleLevels;
};

const ModeRule kRules[] = {
    {0, 15, {1, 3, 4, 6, 7, 9, 11, 13}, {1, 3, 4, 6, 7, 9, 11, 13}},
    {1, 5, {2}, {2}},
    {2, 5, {2}, {2}},
    {3, 5, {2}, {2}},
    {4, 5, {}, {}},
};

TEST(VehicleRules, PlayerVehicleListAndRoleByModeAndLevel) {
  for (const auto& r : kRules) {
    for (int level = 0; level < r.levels; ++level) {
      SCOPED_TRACE("mode glow " + std::to_string(r.modeGlow) + " level " + std::to_string(level));
      EXPECT_EQ(playerVehicleList(r.modeGlow, level),
                r.dumpLevels.count(level) ? VehicleList::Dump : VehicleList::Modes);
      EXPECT_EQ(vehicleRoleForLevel(r.modeGlow, level),
                r.secondRoleLevels.count(level) ? VehicleRole::Second : VehicleRole::First);
    }
  }
}

TEST(VehicleRules, IndexPastTheLastLevel) {
  // A win leaves the one-past-last index stored: the gameplay list falls back to the first
  // list, while the role rule ("first only in these levels") gives the second role.
  EXPECT_EQ(playerVehicleList(0, 15), VehicleList::Modes);
  EXPECT_EQ(playerVehicleList(1, 5), VehicleList::Modes);
  EXPECT_EQ(vehicleRoleForLevel(0, 15), VehicleRole::Second);
  EXPECT_EQ(vehicleRoleForLevel(4, 5), VehicleRole::First);
}

}  // namespace
}  // namespace gw

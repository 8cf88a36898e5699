/*
 * Answers what a level needs by combining its row in the level table with a fixed table of control
 * settings per mode. The simple questions return one column of the row. modeBlock takes the mode's
 * settings and resolves those that depend on the arm panel. Nothing here touches the scene or
 * keeps state, so the same mode and level give the same answer while the level table is unchanged.
 */
#include "level/level_rules.h"

#include <array>

#include "store/level_table.h"

namespace gw::level_rules {
namespace {

// How a mode block sets one group of controls: left alone, shown, hidden, or shown exactly in
// (or exactly outside) the levels worked from the arm panel.
enum class Show { Untouched, On, Off, OnArm, OffArm };

struct ModeControls {
  Show driving, vehicleCamera, mode2Controls, fillBar, cameraSwitch, mode3Controls;
  bool forkButtons;
};

using enum Show;
// Rows are indexed by glow index, so their order must not change. In an arm level the Excavator
// row hides driving and the vehicle camera and shows Mode2Controls and FillBar; in its other
// levels all four are reversed.
constexpr std::array<ModeControls, kModeCount> kControls = {{
    // driving, vehicle camera, Mode2Controls, FillBar, camera switch, Mode3Controls, Buttons
    {On, Untouched, Untouched, Untouched, Untouched, Untouched, true},  // Fork
    {OffArm, OffArm, OnArm, OnArm, Untouched, Untouched, false},        // Excavator
    {OffArm, OffArm, Off, Off, OnArm, Off, false},                      // Rock picking
    {On, On, Off, Off, Untouched, Off, false},                          // Loader
    {On, On, Off, Off, Off, Off, false},                                // Road roller
}};

// Untouched gives nullopt rather than false, because false would make the caller hide the control.
std::optional<bool> state(Show s, bool arm) {
  switch (s) {
    case On:
      return true;
    case Off:
      return false;
    case OnArm:
      return arm;
    case OffArm:
      return !arm;
    case Untouched:
      break;
  }
  return std::nullopt;
}

}  // namespace

bool removesCity(int mode, int level) { return levelRow(mode, level).removesCity; }
bool isTrafficLevel(int mode, int level) { return levelRow(mode, level).trafficLevel; }
bool clearsTraffic(int mode, int level) { return levelRow(mode, level).roadTraffic; }
bool callsTraffic(int mode, int level) { return levelRow(mode, level).roadTraffic; }
bool showsInBetweenCamera(int mode, int level) { return levelRow(mode, level).armPanel; }

// A row that reads all false still gives modes as true, so the ordinary vehicle list is the
// fallback.
LevelVehicles levelVehicles(int mode, int level) {
  const LevelRow row = levelRow(mode, level);
  return LevelVehicles{
      .modes = !row.secondRole, .dump = row.secondRole, .companion = row.companion};
}

std::optional<ControlState> modeBlock(int mode, int level) {
  const std::optional<Mode> m = modeFromGlow(mode);
  // Has to come before the lookups: the mode indexes kControls directly, and a missing level would
  // otherwise pass for an ordinary one without an arm panel.
  if (!m || level < 0 || level >= levelCount(*m)) return std::nullopt;
  const LevelRow row = levelRow(*m, level);
  const ModeControls& c = kControls[static_cast<size_t>(mode)];
  ControlState s;
  s.driving = state(c.driving, row.armPanel);
  s.vehicleCamera = state(c.vehicleCamera, row.armPanel);
  s.mode2Controls = state(c.mode2Controls, row.armPanel);
  s.fillBar = state(c.fillBar, row.armPanel);
  s.cameraSwitch = state(c.cameraSwitch, row.armPanel);
  s.mode3Controls = state(c.mode3Controls, row.armPanel);
  s.forkButtons = c.forkButtons;
  s.healthBarShown = row.healthBar;
  s.stonesForSand = row.stonesForSand;
  return s;
}

// Winning Fork's level index 4 passes 5 and gives "mode1_lvl6_win".
std::string winEvent(int mode, int advancedLevel) {
  return "mode" + std::to_string(modeNumberOfGlow(mode)) + "_lvl" + std::to_string(advancedLevel + 1) + "_win";
}

}  // namespace gw::level_rules

#pragma once
// The five modes and what each of their levels does: one table, read by the gameplay manager,
// the objective triggers, the main menu and the store. The scene generator keeps the same table
// (tools/scenegen/level_rules.py); a test holds the two equal.
//
// A mode is named by its glow index in code and in "ModeGlowNo" (Fork 0 .. Road roller 4); its
// mode number (index + 1) is what "modeIs", the unlock counters, the scene names and the
// analytics events use.
#include <array>
#include <optional>
#include <string_view>

namespace gw {

enum class Mode { Fork = 0, Excavator = 1, Rockpicking = 2, Loader = 3, RoadRoller = 4 };

inline constexpr int kModeCount = 5;
inline constexpr std::array<Mode, kModeCount> kAllModes = {
    Mode::Fork, Mode::Excavator, Mode::Rockpicking, Mode::Loader, Mode::RoadRoller};

constexpr int glowIndex(Mode m) { return static_cast<int>(m); }
constexpr int modeNumber(Mode m) { return glowIndex(m) + 1; }
// The mode number of a stored glow index, for log lines and names (no check that it names a mode).
constexpr int modeNumberOfGlow(int glowIndex) { return glowIndex + 1; }
// "_GamePlayMode<number>" stands at build index number + 1, after "Splash" and "MainMenu".
constexpr int gameplayBuildIndex(Mode m) { return modeNumber(m) + 1; }
// nullopt for an index or number that names no mode.
std::optional<Mode> modeFromGlow(int glowIndex);
std::optional<Mode> modeFromNumber(int modeNumber);
std::string_view modeName(Mode m);  // "Fork", "Excavator", "Rockpicking", "Loader", "RoadRoller"

// One level of a mode. Every field is false for a level the mode does not have (past its last
// level, where a won mode leaves its index).
struct LevelRow {
  // Driven with the mode's second vehicle (lifter, carry truck), which waits in dump_Vehicles.
  bool secondRole = false;
  // Played off the roads: the city surroundings go and so does the respawn button.
  bool removesCity = false;
  // The road traffic is started around the chosen vehicle.
  bool trafficLevel = false;
  // A level on the roads: the traffic is pointed at the vehicle, and cleared around it at start
  // and on respawn.
  bool roadTraffic = false;
  // The machine is worked from its arm panel with cameras of its own; the in-between camera
  // covers the pause and win panels.
  bool armPanel = false;
  // The companion vehicles (dump_Level_Vehicles) come along.
  bool companion = false;
  // The health bar is shown.
  bool healthBar = false;
  // Stones are carried instead of sand.
  bool stonesForSand = false;
  // The machine's work (loads, rocks, piles) is done here: its panel comes back when the
  // level's hint is continued.
  bool workLevel = false;
};

int levelCount(Mode m);  // 15 in Fork mode, 5 in the others
LevelRow levelRow(Mode m, int level);
// The same for a glow index as stored; an index that names no mode reads as an empty row.
LevelRow levelRow(int modeGlowIndex, int level);

// Rules over a whole mode.
bool hasSecondRole(Mode m);     // some level drives the second vehicle (not the road roller)
bool hasTrafficLevels(Mode m);  // some level runs the road traffic (not the road roller)
// A respawn puts the vehicle back on its pose; the road roller's only shows an interstitial.
bool respawnMovesVehicle(Mode m);

}  // namespace gw

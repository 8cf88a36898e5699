#include "store/level_table.h"

#include <cstdint>
#include <initializer_list>

namespace gw {
namespace {

// A set of level indices (0..31).
struct Levels {
  constexpr Levels(std::initializer_list<int> levels) {
    for (int l : levels) bits |= std::uint32_t{1} << l;
  }
  constexpr bool has(int level) const {
    return level >= 0 && level < 32 && (bits >> level & 1u) != 0;
  }
  std::uint32_t bits = 0;
};

// One row per mode, one column per rule: the levels where the rule holds. Read a column to
// compare a rule across levels, a row's entries to see one mode whole.
struct ModeColumns {
  std::string_view name;
  int levels;
  Levels secondRole, removesCity, trafficLevel, roadTraffic, armPanel, companion, healthBar,
      stonesForSand, workLevel;
};

constexpr std::array<ModeColumns, kModeCount> kTable = {{
    // name, levels, second role, removes city, traffic level, road traffic, arm panel,
    // companion, health bar, stones for sand, work level
    {"Fork",
     15,
     {1, 3, 4, 6, 7, 9, 11, 13},
     {3, 4, 6, 7, 9},
     {5, 8, 10, 14},
     {3, 5, 8, 10, 11, 12, 13, 14},
     {},
     {},
     {8, 10, 12, 14},
     {},
     {}},
    {"Excavator", 5, {2}, {1, 4}, {3}, {3}, {1, 4}, {0, 1, 4}, {}, {}, {1, 4}},
    {"Rockpicking", 5, {2}, {1}, {3}, {3}, {1, 4}, {}, {}, {2}, {1, 4}},
    {"Loader", 5, {2}, {1, 4}, {3}, {3}, {}, {}, {}, {2}, {1, 4}},
    {"RoadRoller", 5, {}, {}, {}, {}, {}, {}, {}, {}, {1, 3}},
}};

const ModeColumns& columns(Mode m) { return kTable[static_cast<size_t>(glowIndex(m))]; }

}  // namespace

std::optional<Mode> modeFromGlow(int glowIndex) {
  if (glowIndex < 0 || glowIndex >= kModeCount) return std::nullopt;
  return static_cast<Mode>(glowIndex);
}

std::optional<Mode> modeFromNumber(int modeNumber) { return modeFromGlow(modeNumber - 1); }

std::string_view modeName(Mode m) { return columns(m).name; }

int levelCount(Mode m) { return columns(m).levels; }

LevelRow levelRow(Mode m, int level) {
  const ModeColumns& c = columns(m);
  if (level < 0 || level >= c.levels) return {};
  return LevelRow{
      .secondRole = c.secondRole.has(level),
      .removesCity = c.removesCity.has(level),
      .trafficLevel = c.trafficLevel.has(level),
      .roadTraffic = c.roadTraffic.has(level),
      .armPanel = c.armPanel.has(level),
      .companion = c.companion.has(level),
      .healthBar = c.healthBar.has(level),
      .stonesForSand = c.stonesForSand.has(level),
      .workLevel = c.workLevel.has(level),
  };
}

LevelRow levelRow(int modeGlowIndex, int level) {
  const std::optional<Mode> m = modeFromGlow(modeGlowIndex);
  return m ? levelRow(*m, level) : LevelRow{};
}

bool hasSecondRole(Mode m) { return columns(m).secondRole.bits != 0; }
bool hasTrafficLevels(Mode m) { return columns(m).trafficLevel.bits != 0; }
bool respawnMovesVehicle(Mode m) { return m != Mode::RoadRoller; }

}  // namespace gw

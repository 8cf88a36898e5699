/*
 * Holds the level rules to two kinds of check. One runs a Python script, parses the JSON it prints
 * and compares every listed rule of every mode with the game's own rows; it skips itself when the
 * build names no interpreter. The other needs only the table and probes lookups at and just past
 * the edges of their ranges.
 */
#include "store/level_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace gw {
namespace {

// The generator keeps its own copy of the table; both must say the same of every level.
TEST(LevelTable, TheGeneratorsTableIsTheGamesTable) {
#ifndef GW_PYTHON
  GTEST_SKIP() << "no Python interpreter in this build";
#else
  const std::string cmd =
      std::string(GW_PYTHON) + " " + GW_SOURCE_ROOT "/tools/scenegen/level_rules.py";
  // The deleter closes the process on every way out, including the early return of an assertion
  // and an exception from the JSON parser.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe) << cmd;
  std::string out;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  const nlohmann::json generator = nlohmann::json::parse(out);

  using Column = bool LevelRow::*;
  // Pairing each JSON key with a member pointer lets one loop compare all the rules. A rule
  // missing from this list is not compared.
  const std::vector<std::pair<const char*, Column> > columns = {
      {"second_role", &LevelRow::secondRole},     {"removes_city", &LevelRow::removesCity},
      {"traffic_level", &LevelRow::trafficLevel}, {"road_traffic", &LevelRow::roadTraffic},
      {"arm_panel", &LevelRow::armPanel},         {"companion", &LevelRow::companion},
      {"health_bar", &LevelRow::healthBar},       {"stones_for_sand", &LevelRow::stonesForSand},
      {"work_level", &LevelRow::workLevel},
  };
  // Lookups by key would miss an extra mode on the generator's side, so the counts are compared
  // first.
  ASSERT_EQ(generator.size(), kAllModes.size());
  for (Mode m : kAllModes) {
    const nlohmann::json& g = generator.at(std::to_string(modeNumber(m)));
    SCOPED_TRACE(g.at("name").get<std::string>());
    EXPECT_EQ(g.at("name").get<std::string>(), modeName(m));
    EXPECT_EQ(g.at("levels").get<int>(), levelCount(m));
    for (const auto& [key, column] : columns) {
      // The generator lists the levels where a rule holds, so the row flags are gathered into the
      // same form: true at levels 1 and 3 gives {1, 3}, in rising order.
      std::vector<int> levels;
      for (int level = 0; level < levelCount(m); ++level)
        if (levelRow(m, level).*column) levels.push_back(level);
      EXPECT_EQ(g.at(key).get<std::vector<int> >(), levels) << key;
    }
  }
#endif
}

TEST(LevelTable, ModesByIndexAndNumberAndLevelsOutsideTheTable) {
  // The glow index counts from 0 to 4, the mode number from 1 to 5.
  EXPECT_EQ(modeFromGlow(0), Mode::Fork);
  EXPECT_EQ(modeFromNumber(5), Mode::RoadRoller);
  for (int bad : {-1, 5}) EXPECT_FALSE(modeFromGlow(bad)) << bad;
  for (int bad : {0, 6}) EXPECT_FALSE(modeFromNumber(bad)) << bad;
  EXPECT_EQ(gameplayBuildIndex(Mode::Fork), 2);
  EXPECT_EQ(gameplayBuildIndex(Mode::RoadRoller), 6);

  // Past the last level (a won mode leaves that index), and for a mode index out of range,
  // every rule reads false.
  const auto empty = [](const LevelRow& r) {
    return !(r.secondRole || r.removesCity || r.trafficLevel || r.roadTraffic || r.armPanel ||
             r.companion || r.healthBar || r.stonesForSand || r.workLevel);
  };
  EXPECT_TRUE(empty(levelRow(Mode::Fork, 15)));
  EXPECT_TRUE(empty(levelRow(Mode::Excavator, -1)));
  EXPECT_TRUE(empty(levelRow(7, 1)));
  // Shows that the helper can also answer false, which the three checks before it would not
  // reveal.
  EXPECT_FALSE(empty(levelRow(Mode::Excavator, 1)));

  EXPECT_TRUE(hasSecondRole(Mode::Loader));
  EXPECT_FALSE(hasSecondRole(Mode::RoadRoller));
  EXPECT_TRUE(hasTrafficLevels(Mode::Fork));
  EXPECT_FALSE(hasTrafficLevels(Mode::RoadRoller));
}

}  // namespace
}  // namespace gw

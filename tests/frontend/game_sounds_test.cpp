/*
 * Builds the game's clips into a bank and measures their samples directly, without playing them.
 * Loops are judged by how their last sample meets their first, one-shots by how quietly they end.
 * A second test builds two banks and compares them sample for sample.
 */
#include "frontend/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/clip_bank.h"

namespace gw {
namespace {

// Every clip the scenes and the machines name, and those that loop.
const std::set<std::string> kLooping = {"motor",      "motor_diesel",  "machine_hydraulic",
                                        "sand_pour",  "stones_pour",   "menu_music",
                                        "music_gameplay"};
const char* const kOneShots[] = {"click", "click_back", "checkpoint", "reverse_beep",
                                 "crash", "rock_land",  "bag_land",   "win"};

TEST(GameSounds, EveryClipIsMadeAudibleWithinFullScaleAndLoopsJoin) {
  ClipBank bank;
  defineGameSounds(bank);
  std::vector<std::string> names(kLooping.begin(), kLooping.end());
  names.insert(names.end(), std::begin(kOneShots), std::end(kOneShots));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ClipPtr clip = bank.get(name);
    ASSERT_TRUE(clip);
    // Stops the test on a missing or tiny clip, since the division by size minus one and the front
    // and back reads below need samples.
    ASSERT_GT(clip->samples.size(), 1000u);
    float peak = 0;
    double steps = 0;  // sum of squared sample-to-sample steps
    for (size_t i = 0; i < clip->samples.size(); ++i) {
      const float x = clip->samples[i];
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::fabs(x));
      if (i > 0) steps += std::pow(x - clip->samples[i - 1], 2);
    }
    // The root mean square step scales the seam limit to each sound: with a typical step of 0.01,
    // the loop may jump by at most 0.04.
    const double typicalStep = std::sqrt(steps / double(clip->samples.size() - 1));
    EXPECT_LE(peak, 0.9f) << "headroom for the mix";
    EXPECT_GE(peak, 0.1f) << "heard at all";
    // The bus follows from the name, so a new clip with "music" in its name is expected on the
    // Music bus.
    const bool music = name.find("music") != std::string::npos;
    EXPECT_EQ(clip->bus, music ? AudioBus::Music : AudioBus::Effects);
    if (kLooping.count(name)) {
      // The loop's seam is a step like the sound's own, not a jump.
      const double seam = std::fabs(clip->samples.front() - clip->samples.back());
      EXPECT_LE(seam, 4 * typicalStep) << "a click where the loop joins";
    } else {
      EXPECT_LT(std::fabs(clip->samples.back()), 0.02f) << "a one-shot ends in silence";
    }
  }
}

TEST(GameSounds, ClipsAreTheSameEveryRun) {
  ClipBank a, b;
  defineGameSounds(a);
  defineGameSounds(b);
  // Compares floats exactly, so synthesis that draws on an unseeded random source or the clock
  // would fail here.
  for (const std::string& name : a.names()) EXPECT_EQ(a.get(name)->samples, b.get(name)->samples) << name;
}

}  // namespace
}  // namespace gw

#pragma once
// The scene-test base with a fresh in-memory store, for the game's own scenes and components.
#include "engine/persist/prefs.h"
#include "scene_test.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {

class GameSceneTest : public SceneTest {
 protected:
  using SceneTest::SceneTest;
  void SetUp() override {
    SceneTest::SetUp();
    setPrefs(&store);
  }
  void TearDown() override {
    SceneTest::TearDown();
    setPrefs(nullptr);
  }
  // Writes a level selection as the main menu does.
  static void selectLevel(int modeGlow, int level, int vehicle) {
    store::ModeGlowNo.set(modeGlow);
    store::modeIs.set(modeGlow + 1);
    store::selectModeFlags(modeGlow);
    store::CurrentLevels.set(level);
    store::Truck_No.set(vehicle);
  }

  Prefs store;  // in memory
};

}  // namespace gw::test

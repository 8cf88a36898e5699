#pragma once
// A fresh engine, store and class state per test, pointed at the splash fixture scenes (whose
// prefabs/ is the game's own), with recording stand-ins for the ad managers.
#include <string>
#include <vector>

#include "game_scene_test.h"

namespace gw::test {

// Calls the stand-ins received, in order ("ShowRectBannerAd", "Show_InterstitialAds", ...).
std::vector<std::string>& adCalls();
// Puts a stand-in for every ad manager the front end calls on one object.
void installAdDoubles(Engine& engine);

class SplashTest : public GameSceneTest {
 protected:
  SplashTest() : GameSceneTest("frontend/fixtures/splash", kFrame) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    adCalls().clear();
  }
  static constexpr double kFrame = 1.0 / 60;
  // Steps until the scene is `name`; returns the game time that took (-1 when it never came).
  double secondsUntilScene(const std::string& name, double limit) {
    double start = engine.gameTime();
    while (engine.sceneName() != name) {
      if (engine.gameTime() - start > limit) return -1;
      engine.step(kFrame);
    }
    return engine.gameTime() - start;
  }
};

}  // namespace gw::test

#pragma once
// A fresh engine, store and class state per test, pointed at the splash fixture scenes (whose
// prefabs/ is the game's own), with recording stand-ins for the ad managers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/persist/prefs.h"

namespace gw::test {

// Calls the stand-ins received, in order ("ShowRectBannerAd", "Show_InterstitialAds", ...).
std::vector<std::string>& adCalls();
// Puts a stand-in for every ad manager the front end calls on one object.
void installAdDoubles(Engine& engine);

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    setPrefs(&store);
    adCalls().clear();
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/frontend/fixtures/splash");
  }
  void TearDown() override {
    engine.clear();
    resetClassState();
    setPrefs(nullptr);
    log::setQuiet(false);
  }
  static constexpr double kFrame = 1.0 / 60;
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine.step(kFrame);
  }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
  }
  // Steps until the scene is `name`; returns the game time that took (-1 when it never came).
  double secondsUntilScene(const std::string& name, double limit) {
    double start = engine.gameTime();
    while (engine.sceneName() != name) {
      if (engine.gameTime() - start > limit) return -1;
      engine.step(kFrame);
    }
    return engine.gameTime() - start;
  }
  SceneObject* find(const std::string& path) {
    SceneObject* o = engine.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  Prefs store;  // in memory
  Engine engine;
};

}  // namespace gw::test

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/effect_sources.h"
#include "engine/persist/prefs.h"
#include "engine/physics/physics_world.h"
#include "store/keys.h"
#include "store/progress.h"
#include "vehicles/effect_sounds.h"

namespace gw::test {

// A fresh engine with physics and an in-memory store, pointed at this folder's fixture scenes.
class ObjectivesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    log::linesSince(logCursor_);
    setPrefs(&store_);
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/objectives/fixtures");
    physics = std::make_unique<PhysicsWorld>(engine);
  }
  void TearDown() override {
    engine.clear();
    physics.reset();
    resetClassState();
    setPrefs(nullptr);
    log::setQuiet(false);
  }
  // Writes the selection as the main menu does, then loads the scene.
  void start(const std::string& scene, int modeGlow, int level, int vehicle = 0) {
    store::ModeGlowNo.set(modeGlow);
    store::modeIs.set(modeGlow + 1);
    store::selectModeFlags(modeGlow);
    store::CurrentLevels.set(level);
    store::Truck_No.set(vehicle);
    ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
    // The scene's "SandSound" and "StoneSound" stand in for the audio manager's pouring loops.
    if (SceneObject* o = engine.findPath("SandSound"))
      EffectSources::add(effect_sounds::kSandPouring, o->ref(), this);
    if (SceneObject* o = engine.findPath("StoneSound"))
      EffectSources::add(effect_sounds::kStonesPouring, o->ref(), this);
  }
  // Frames of 1/60 s, whatever the time scale.
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.step(1.0 / 60);
  }
  // Frames until the game time reaches t (time must be running).
  void runTo(double t) {
    for (int guard = 0; engine.gameTime() < t - 1e-9; ++guard) {
      ASSERT_LT(guard, 100000) << "game time stands still at " << engine.gameTime();
      engine.step(1.0 / 60);
    }
  }
  SceneObject* obj(const std::string& path) const {
    SceneObject* o = engine.findPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return o;
  }
  bool active(const std::string& path) const { return obj(path)->activeSelf(); }
  // Whether a log line containing `text` was written since the previous call.
  bool logged(const std::string& text) {
    bool found = false;
    for (auto& l : log::linesSince(logCursor_)) found |= l.find(text) != std::string::npos;
    return found;
  }

  size_t logCursor_ = 0;
  Engine engine;
  Prefs store_;
  std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace gw::test

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/effect_sources.h"
#include "engine/physics/physics_world.h"
#include "game_scene_test.h"
#include "vehicles/effect_sounds.h"

namespace gw::test {

// A fresh engine with physics and an in-memory store, pointed at this folder's fixture scenes.
class ObjectivesTest : public GameSceneTest {
 protected:
  ObjectivesTest() : GameSceneTest("objectives/fixtures", 1.0 / 60) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    log::linesSince(logCursor_);
    physics = std::make_unique<PhysicsWorld>(engine);
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    physics.reset();
  }
  // Writes the selection as the main menu does, then loads the scene.
  void start(const std::string& scene, int modeGlow, int level, int vehicle = 0) {
    selectLevel(modeGlow, level, vehicle);
    load(scene);
    // The scene's "SandSound" and "StoneSound" stand in for the audio manager's pouring loops.
    if (SceneObject* o = engine.findPath("SandSound"))
      EffectSources::add(effect_sounds::kSandPouring, o->ref(), this);
    if (SceneObject* o = engine.findPath("StoneSound"))
      EffectSources::add(effect_sounds::kStonesPouring, o->ref(), this);
  }
  // Frames until the game time reaches t (time must be running).
  void runTo(double t) {
    for (int guard = 0; engine.gameTime() < t - 1e-9; ++guard) {
      ASSERT_LT(guard, 100000) << "game time stands still at " << engine.gameTime();
      engine.step(1.0 / 60);
    }
  }
  bool active(const std::string& path) const { return obj(path)->activeSelf(); }
  // Whether a log line containing `text` was written since the previous call.
  bool logged(const std::string& text) {
    bool found = false;
    for (auto& l : log::linesSince(logCursor_)) found |= l.find(text) != std::string::npos;
    return found;
  }

  size_t logCursor_ = 0;
  std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace gw::test

#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace gw::test {

// A fresh engine with physics, pointed at this folder's fixture scenes.
class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/platform/fixtures");
    physics = std::make_unique<PhysicsWorld>(engine);
  }
  void TearDown() override {
    engine.clear();
    resetClassState();
    log::setQuiet(false);
  }
  void seconds(double s, double dt = 1.0 / 60) {
    for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) engine.step(dt);
  }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
  }
  Engine engine;
  std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace gw::test

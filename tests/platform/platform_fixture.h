#pragma once
#include <memory>

#include "engine/physics/physics_world.h"
#include "scene_test.h"

namespace gw::test {

// A fresh engine with physics, pointed at this folder's fixture scenes.
class PlatformTest : public SceneTest {
 protected:
  PlatformTest() : SceneTest("platform/fixtures", 1.0 / 60) {}
  void SetUp() override {
    SceneTest::SetUp();
    physics = std::make_unique<PhysicsWorld>(engine);
  }
  std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace gw::test

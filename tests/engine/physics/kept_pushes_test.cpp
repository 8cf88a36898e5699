#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace gw::test {
namespace {

std::vector<uint32_t> bitsOf(const std::vector<SceneObject*>& objects) {
  std::vector<uint32_t> bits;
  for (const SceneObject* o : objects)
    for (Vec3 v : {o->position(), o->localPosition()})
      for (float f : {v.x, v.y, v.z}) bits.push_back(std::bit_cast<uint32_t>(f));
  return bits;
}

// A row of rocks pushed by a machine: each rock is pushed many times a step, from both sides
// and by the ground. A rock with no other body above or below it keeps those pushes and
// writes its pose once; a rock given an empty kinematic part below is written at every push.
// Both must land on the same bits, whatever the rocks' parent is.
TEST_F(PhysicsTest, PushesKeptInsideAStepLandWhereWritingEachOneWould) {
  struct Case {
    const char* what;
    bool parent;
    Vec3 at, scale;
    float yaw;
    float rockYaw = 30;  // square to the push (0), the rocks' sides stay at exact zeros
  };
  const std::vector<Case> cases = {
      {"no parent", false, {}, {1, 1, 1}, 0},
      {"a plain parent", true, {}, {1, 1, 1}, 0},
      {"a plain parent, rocks square to the push", true, {}, {1, 1, 1}, 0, 0},
      {"a turned, scaled and moved parent", true, {3.5f, 0, -7.25f}, {1.3f, 1, 0.7f}, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> kept, written;
    for (bool eachPush : {false, true}) {
      engine.clear();
      SceneObject* site = nullptr;
      if (c.parent) {
        site = engine.createObject("Site");
        site->setPosition(c.at);
        site->setRotation(Quat::euler(0, c.yaw, 0));
        site->setLocalScale(c.scale);
      }
      SceneObject* machine = make("Machine", {-0.0f, 0.5f, -2}, site);
      box(machine, {2, 1, 1.2f});
      RigidBody* drive = body(machine, true);
      drive->setMass(1000);
      std::vector<SceneObject*> moved{machine};
      for (int i = 0; i < 4; ++i) {
        const float x = c.rockYaw == 0 ? -0.0f : 0.1f * i;
        SceneObject* rock = make("Rock" + std::to_string(i), {x, 0.45f, 0.5f + 1.0f * i}, site);
        rock->setRotation(Quat::euler(0, c.rockYaw, 0));
        box(rock, {0.9f, 0.9f, 0.9f});
        body(rock, true)->setMass(150);
        if (eachPush) body(make("Part", {0, 0.45f, 0}, rock))->setKinematic(true);
        moved.push_back(rock);
      }
      for (int f = 0; f < 90; ++f) {
        drive->setVelocity(Vec3{0, drive->velocity().y, 5});
        frames(1, f % 3 ? 1.0 / 60 : 1.0 / 12);  // long frames take sub-steps
      }
      EXPECT_GT(moved.back()->localPosition().z, 6.0f) << "the row was pushed along";
      (eachPush ? written : kept) = bitsOf(moved);
    }
    EXPECT_EQ(kept, written);
  }
}

}  // namespace
}  // namespace gw::test

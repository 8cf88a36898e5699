#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

namespace gw::test {
namespace {

// A body driven fast at a thin static wall stops in front of it, at the machines' speeds and
// beyond, whether the frame is short or long; the wall hears one hit.
TEST_F(PhysicsTest, FastBodiesDoNotPassThinWalls) {
  struct Case {
    const char* what;
    float speed;  // units per second
    Vec3 size;    // of the moving body
    float wall;   // thickness
    double dt;
  };
  const std::vector<Case> cases = {
      {"small rock, quick", 40, {0.4f, 0.4f, 0.4f}, 0.1f, 1.0 / 60},
      {"rock at loader speed, long frames", 14, {0.5f, 0.5f, 0.5f}, 0.1f, 1.0 / 15},
      {"truck sideways into a fence", 30, {2.4f, 2, 0.6f}, 0.2f, 1.0 / 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.clear();
    take();
    SceneObject* wall = make("Wall", {0, 1, 5});
    box(wall, {10, 2, c.wall});
    SceneObject* mover = make("Mover", {0, 1, 0});
    box(mover, c.size);
    RigidBody* b = body(mover);
    b->setVelocity({0, 0, c.speed});
    frames(static_cast<int>(1.0 / c.dt + 0.5), c.dt);
    EXPECT_LT(mover->position().z + c.size.z / 2, 5 - c.wall / 2 + 0.02f);
    int hits = 0;
    for (auto& l : take()) hits += l == "Wall hit Mover";
    EXPECT_EQ(hits, 1);
  }
}

// A kinematic pusher moved by its pose (a machine's bucket) shoves a resting body ahead of it
// and never sinks into it.
TEST_F(PhysicsTest, KinematicPusherShovesABody) {
  SceneObject* pusher = make("Pusher", {0, 0.5f, 0});
  box(pusher, {2, 1, 0.2f});
  body(pusher)->setKinematic(true);
  SceneObject* rock = make("Rock", {0, 0.45f, 1.5f});
  box(rock, {0.9f, 0.9f, 0.9f});
  body(rock, true);
  frames(30);
  for (int i = 0; i < 120; ++i) {
    pusher->setPosition(pusher->position() + Vec3{0, 0, 6.0f / 60});
    engine.step(1.0 / 60);
    ASSERT_GE(rock->position().z - pusher->position().z, 0.55f - 0.02f) << "frame " << i;
  }
  EXPECT_GT(rock->position().z, 12);
}

}  // namespace
}  // namespace gw::test

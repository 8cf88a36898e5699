#include "engine/physics/physics_cast.h"

#include <cmath>
#include <functional>
#include <limits>

#include "physics_fixture.h"

namespace gw::test {
namespace {

TEST_F(PhysicsTest, SphereCastStopsAtTheFirstStaticSolidOnItsWay) {
  // Along +X from the origin: a trigger, a moving crate, a turned wall, then a sphere behind it.
  box(make("Gate", {2, 1, 0}), {0.5f, 4, 4}, true);
  SceneObject* crate = make("Crate", {3, 1, 0});
  box(crate);
  body(crate);
  SceneObject* wall = make("Wall", {6, 1, 0});
  box(wall, {1, 4, 6});
  wall->setEulerAngles({0, 90, 0});  // 6 deep along X now, 1 across
  SceneObject* ball = make("Ball", {12, 1, 0});
  ball->addComponent<SphereCollider>()->radius = 1;
  engine.step(1.0 / 60);

  auto hit = castSphere(engine, {0, 1, 0}, {1, 0, 0}, 20, 0.5f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall->getComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 6 - 3 - 0.5f, 1e-4f);  // its near face, less the radius
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);

  // Too short to reach it: nothing. From inside the wall: it is skipped, the ball is met.
  EXPECT_FALSE(castSphere(engine, {0, 1, 0}, {1, 0, 0}, 2, 0.5f));
  auto past = castSphere(engine, {6, 1, 0}, {1, 0, 0}, 20, 0);
  ASSERT_TRUE(past);
  EXPECT_EQ(past->collider, ball->getComponent<SphereCollider>());
  EXPECT_NEAR(past->distance, 5, 1e-4f);
  // Switched off, the wall is no obstacle.
  wall->getComponent<BoxCollider>()->setEnabled(false);
  auto through = castSphere(engine, {0, 1, 0}, {1, 0, 0}, 20, 0.5f);
  ASSERT_TRUE(through);
  EXPECT_EQ(through->collider, ball->getComponent<SphereCollider>());
}

TEST_F(PhysicsTest, SphereCastMeetsTheGroundAndRefusesNonsense) {
  auto down = castSphere(engine, {0, 5, 0}, {0, -2, 0}, 100, 0.5f);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, nullptr);
  EXPECT_NEAR(down->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(down->normal.y, 1, 1e-4f);
  EXPECT_FALSE(castSphere(engine, {0, 5, 0}, {0, 1, 0}, 100, 0.5f));  // up, away from it

  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Bad {
    Vec3 origin, dir;
    float distance, radius;
  };
  for (const Bad& b : {Bad{{0, 5, 0}, {0, 0, 0}, 10, 0.5f}, Bad{{0, 5, 0}, {0, -1, 0}, -1, 0.5f},
                       Bad{{0, 5, 0}, {0, -1, 0}, 10, -0.5f}, Bad{{0, nan, 0}, {0, -1, 0}, 10, 0},
                       Bad{{0, 5, 0}, {0, -1, 0}, inf, 0}, Bad{{0, 5, 0}, {0, -1, 0}, 10, nan}})
    EXPECT_FALSE(castSphere(engine, b.origin, b.dir, b.distance, b.radius));

  // Without a physics world there are no solids to meet, not even a wall in the way.
  Engine bare;
  SceneObject* wall = bare.createObject("Wall");
  wall->setPosition({3, 1, 0});
  wall->addComponent<BoxCollider>()->size = {1, 4, 4};
  EXPECT_FALSE(castSphere(bare, {0, 1, 0}, {1, 0, 0}, 20, 0.5f));
}

// A kept answer is handed back only while nothing it was made from changed: each change below
// to the still solids must make the memo cast again.
TEST_F(PhysicsTest, SphereCastMemoCastsAgainWhenTheStillSolidsChange) {
  struct Case {
    const char* change;
    std::function<void(PhysicsTest&, SceneObject* wall, float lane)> apply;
  };
  const Case cases[] = {
      {"added", [](PhysicsTest& t, SceneObject*, float z) { t.box(t.make("Near", {3, 1, z})); }},
      {"removed", [](PhysicsTest&, SceneObject* w, float) { w->destroy(); }},
      {"moved", [](PhysicsTest&, SceneObject* w, float z) { w->setPosition({4, 1, z}); }},
      {"disabled",
       [](PhysicsTest&, SceneObject* w, float) {
         w->getComponent<BoxCollider>()->setEnabled(false);
       }},
      {"reshaped",
       [](PhysicsTest&, SceneObject* w, float) { w->getComponent<BoxCollider>()->size = {3, 4, 4}; }},
      {"made a trigger",
       [](PhysicsTest&, SceneObject* w, float) { w->getComponent<BoxCollider>()->isTrigger = true; }},
      {"given a body", [](PhysicsTest& t, SceneObject* w, float) { t.body(w); }},
  };
  float lane = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    lane += 20;  // each case in a lane of its own
    SceneObject* wall = make("Wall", {6, 1, lane});
    box(wall, {1, 4, 4});
    engine.step(1.0 / 60);
    SphereCastMemo memo;
    const Vec3 from{0, 1, lane}, along{1, 0, 0};
    auto before = memo.cast(engine, from, along, 20, 0.5f);
    ASSERT_TRUE(before);
    EXPECT_EQ(memo.cast(engine, from, along, 20, 0.5f)->collider, before->collider);

    c.apply(*this, wall, lane);
    engine.step(1.0 / 60);
    auto fresh = castSphere(engine, from, along, 20, 0.5f);
    auto kept = memo.cast(engine, from, along, 20, 0.5f);
    ASSERT_EQ(kept.has_value(), fresh.has_value());
    if (fresh) {
      EXPECT_EQ(kept->collider, fresh->collider);
      EXPECT_EQ(kept->distance, fresh->distance);
    }
    EXPECT_FALSE(fresh && fresh->collider == before->collider && fresh->distance == before->distance)
        << "the change should change the answer";
  }
}

TEST_F(PhysicsTest, SphereCastMemoNeverHandsOutADestroyedCollider) {
  SceneObject* wall = make("Wall", {6, 1, 0});
  box(wall, {1, 4, 4});
  engine.step(1.0 / 60);
  SphereCastMemo memo;
  ASSERT_TRUE(memo.cast(engine, {0, 1, 0}, {1, 0, 0}, 20, 0.5f));
  // At once, and once the object is gone for good.
  wall->destroy();
  EXPECT_FALSE(memo.cast(engine, {0, 1, 0}, {1, 0, 0}, 20, 0.5f));
  engine.step(1.0 / 60);
  EXPECT_FALSE(memo.cast(engine, {0, 1, 0}, {1, 0, 0}, 20, 0.5f));

  // The ground is read as it is, not kept.
  auto down = memo.cast(engine, {0, 5, 0}, {0, -1, 0}, 100, 0);
  ASSERT_TRUE(down);
  world.settings().groundHeight = 2;
  EXPECT_NEAR(memo.cast(engine, {0, 5, 0}, {0, -1, 0}, 100, 0)->distance, 3, 1e-4f);
  world.settings().ground = false;
  EXPECT_FALSE(memo.cast(engine, {0, 5, 0}, {0, -1, 0}, 100, 0));
}

}  // namespace
}  // namespace gw::test

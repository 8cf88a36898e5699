#include "engine/physics/physics_cast.h"

#include <cmath>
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

}  // namespace
}  // namespace gw::test

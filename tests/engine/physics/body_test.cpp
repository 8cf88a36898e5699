#include <cmath>

#include "physics_fixture.h"

namespace gw::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, MovingBodyHitsAWallOnceAndStops) {
  SceneObject* wall = make("Wall", {5, 1, 0});
  box(wall, {1, 4, 6});
  SceneObject* car = make("Car", {0, 0.5f, 0});
  box(car);
  RigidBody* b = body(car, true);
  b->setVelocity({10, 0, 0});
  for (int i = 0; i < 60; ++i) {
    // Keep driving into the wall, as a held throttle does.
    b->setVelocity({10, b->velocity().y, 0});
    engine.step(1.0 / 60);
  }
  EXPECT_EQ(take(), (Lines{"Wall hit Car", "Car hit Wall"}));
  // Pushed out to the wall's face (x = 4.5) and stopped against it.
  EXPECT_NEAR(car->position().x, 4.0f, 0.02f);
  frames(1);
  EXPECT_NEAR(b->velocity().x, 0.0f, 1e-4f);
  const Collision& hit = car->getComponent<ContactLog>()->hits.at(0);
  EXPECT_EQ(hit.other, wall->getComponent<BoxCollider>());
  EXPECT_EQ(hit.otherBody, nullptr);
  EXPECT_GT(hit.relativeVelocity.x, 5.0f);  // the speed it hit with, before it stopped
  EXPECT_LT(hit.normal.x, -0.9f);           // from the wall towards the car
  const Collision& seen = wall->getComponent<ContactLog>()->hits.at(0);
  EXPECT_EQ(seen.otherBody, b);
  EXPECT_LT(seen.relativeVelocity.x, -5.0f);
}

TEST_F(PhysicsTest, BodiesRestOnTheGroundThenSleepAndWake) {
  SceneObject* crate = make("Crate", {0, 3, 0});
  box(crate);
  RigidBody* b = body(crate, true);
  frames(20);
  EXPECT_FALSE(b->isResting());
  frames(120);
  EXPECT_NEAR(crate->position().y, 0.5f, 0.01f);
  EXPECT_TRUE(b->isResting());
  EXPECT_TRUE(b->isSleeping());
  // Asleep, it stays put; a push wakes it.
  b->setVelocity({2, 0, 0});
  EXPECT_FALSE(b->isSleeping());
  frames(1);
  EXPECT_GT(crate->position().x, 0.0f);
  EXPECT_FALSE(b->isResting());
  // A pose set from outside wakes it too, and it falls again.
  frames(200);
  ASSERT_TRUE(b->isSleeping());
  crate->setPosition({0, 2, 0});
  frames(2);
  EXPECT_FALSE(b->isSleeping());
  EXPECT_LT(crate->position().y, 2.0f);
}

TEST_F(PhysicsTest, TiltedBoxAndSphereStayAboveTheGround) {
  SceneObject* tilted = make("Tilted", {0, 2, 0});
  box(tilted, {2, 1, 1});
  tilted->setEulerAngles({0, 0, 30});
  body(tilted, true);
  SceneObject* ball = make("Ball", {4, 2, 0});
  ball->addComponent<SphereCollider>()->radius = 0.25f;
  body(ball, true);
  frames(120);
  // Lowest corner of the tilted box on the ground: 1 * sin 30 + 0.5 * cos 30.
  EXPECT_NEAR(tilted->position().y, 0.5f + 0.5f * std::cos(30 * kDegToRad), 0.01f);
  EXPECT_NEAR(ball->position().y, 0.25f, 0.01f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesUntilReleased) {
  SceneObject* truck = make("Truck", {0, 2, 0});
  box(truck);
  RigidBody* b = body(truck, true);
  b->setKinematic(true);
  b->addForce({100, 0, 0});
  b->addForce({5, 0, 0}, ForceMode::Impulse);
  b->setVelocity({5, 0, 0});  // a controller still pushing a held vehicle
  frames(30);
  EXPECT_TRUE(b->isResting());
  EXPECT_EQ(truck->position(), (Vec3{0, 2, 0}));
  // Moved only by setting its pose, and still held there.
  truck->setPosition({1, 2, 0});
  frames(10);
  EXPECT_EQ(truck->position(), (Vec3{1, 2, 0}));
  b->setKinematic(false);
  frames(10);
  EXPECT_LT(truck->position().y, 1.9f);
  b->addForce({3, 0, 0}, ForceMode::VelocityChange);
  frames(1);
  EXPECT_GT(truck->position().x, 1.0f);
}

TEST_F(PhysicsTest, ForcesAndDragChangeVelocity) {
  SceneObject* o = make("Sled", {0, 5, 0});
  box(o);
  RigidBody* b = body(o);
  b->setMass(2);
  b->addForce({120, 0, 0});  // 60 m/s^2 for one 1/60 s step
  frames(1);
  EXPECT_NEAR(b->velocity().x, 1.0f, 1e-4f);
  b->setDrag(2);
  frames(60);
  EXPECT_LT(b->velocity().x, 0.2f);
  EXPECT_GT(b->velocity().x, 0.0f);
}

TEST_F(PhysicsTest, TwoBodiesMeetAndShareTheBlow) {
  SceneObject* a = make("A", {-2, 0.5f, 0});
  box(a);
  RigidBody* ba = body(a, true);
  SceneObject* c = make("C", {2, 0.5f, 0});
  box(c);
  RigidBody* bc = body(c, true);
  ba->setVelocity({4, 0, 0});
  bc->setVelocity({-4, 0, 0});
  frames(60);
  EXPECT_EQ(take(), (Lines{"A hit C", "C hit A"}));
  EXPECT_LE(a->position().x + 0.5f, c->position().x - 0.5f + 0.02f);  // not through each other
  EXPECT_NEAR(ba->velocity().x, 0.0f, 0.05f);
}

// Same inputs, same results, bit for bit: a pile of bodies, walls and triggers.
TEST_F(PhysicsTest, RunsAreReproducible) {
  auto run = [this] {
    engine.clear();
    take();
    std::vector<RigidBody*> bodies;
    SceneObject* wall = make("Wall", {6, 1, 0});
    box(wall, {1, 2, 20});
    SceneObject* zone = make("Zone", {3, 1, 0});
    box(zone, {2, 2, 20}, true);
    for (int i = 0; i < 12; ++i) {
      SceneObject* o =
          make("B" + std::to_string(i), {float(i % 4) - 2, 1.0f + i * 0.7f, float(i / 4)});
      if (i % 3 == 0)
        o->addComponent<SphereCollider>()->radius = 0.4f;
      else
        box(o, {0.8f, 0.8f, 0.8f});
      RigidBody* b = body(o, true);
      b->setVelocity({3.0f + i * 0.1f, 0, 0});
      b->setAngularVelocity({0, 0.5f * i, 0});
      bodies.push_back(b);
    }
    frames(240);
    std::vector<float> state;
    for (auto* b : bodies) {
      Vec3 p = b->object().position();
      Quat q = b->object().rotation();
      state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return std::make_pair(state, take());
  };
  auto first = run();
  auto second = run();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_FALSE(first.second.empty());
}

}  // namespace
}  // namespace gw::test

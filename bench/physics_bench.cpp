// Physics step cost: a large static scene with a hundred moving bodies, and the small scene of
// one driven vehicle with its triggers and a wall.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace gw {
namespace {

constexpr double kDt = 1.0 / 60;

BoxCollider* addBox(SceneObject* o, Vec3 size, bool trigger = false) {
  auto* c = o->addComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

// Still colliders (pillars and trigger pads on a 4 m grid) and 100 bodies driving among them;
// each body turns back at the edge of the field so that it never stops. Still colliders should
// cost nothing per step: compare the figure with 0 and with 2,000 of them in one run.
void BM_StepManyColliders(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  PhysicsWorld world(engine);
  const int statics = static_cast<int>(state.range(0));
  const int side = 45;  // 45 x 45 = 2,025 cells
  int placed = 0;
  for (int i = 0; i < side && placed < statics; ++i)
    for (int j = 0; j < side && placed < statics; ++j, ++placed) {
      SceneObject* o = engine.createObject("S");
      o->setPosition({i * 4.0f, 1, j * 4.0f});
      o->setEulerAngles({0, float((i * 7 + j * 13) % 90), 0});
      addBox(o, {0.6f, 2, 0.6f}, (i + j) % 5 == 0);
    }
  std::vector<RigidBody*> bodies;
  for (int k = 0; k < 100; ++k) {
    SceneObject* o = engine.createObject("B");
    o->setPosition({2.0f + (k % 10) * 16, 0.5f, 2.0f + (k / 10) * 16});
    addBox(o, {1, 1, 1});
    auto* b = o->addComponent<RigidBody>();
    b->setVelocity({(k % 3) - 1.0f, 0, (k % 2) ? 6.0f : -6.0f});
    bodies.push_back(b);
  }
  const float edge = side * 4.0f;
  for (auto _ : state) {
    for (auto* b : bodies) {
      Vec3 p = b->object().position(), v = b->velocity();
      if ((p.z > edge && v.z > 0) || (p.z < 0 && v.z < 0)) v.z = -v.z;
      if (v.z == 0) v.z = 6;
      b->setVelocity({v.x, v.y, v.z});
    }
    world.step(engine, kDt);
  }
  state.counters["colliders"] = double(world.colliderCount());
}
BENCHMARK(BM_StepManyColliders)
    ->ArgName("statics")
    ->Arg(0)
    ->Arg(1900)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

// 100 bodies resting on the ground among 2,000 still colliders: next to nothing per step.
void BM_StepBodiesAtRest(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  PhysicsWorld world(engine);
  for (int i = 0; i < 2000; ++i) {
    SceneObject* o = engine.createObject("S");
    o->setPosition({(i % 45) * 4.0f, 1, (i / 45) * 4.0f});
    addBox(o, {0.6f, 2, 0.6f}, i % 5 == 0);
  }
  for (int k = 0; k < 100; ++k) {
    SceneObject* o = engine.createObject("B");
    o->setPosition({2.0f + (k % 10) * 16, 0.5f, 2.0f + (k / 10) * 16});
    addBox(o, {1, 1, 1});
    o->addComponent<RigidBody>();
  }
  for (int i = 0; i < 300; ++i) world.step(engine, kDt);  // let them settle and sleep
  for (auto _ : state) world.step(engine, kDt);
}
BENCHMARK(BM_StepBodiesAtRest)->Unit(benchmark::kMicrosecond);

// One vehicle: a body with a hull, a cab, four wheels and a bucket trigger on an arm, driving
// past checkpoint volumes towards a wall and back.
void BM_StepDrivenVehicle(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  PhysicsWorld world(engine);
  SceneObject* car = engine.createObject("Car");
  car->setPosition({0, 0.6f, 0});
  auto* body = car->addComponent<RigidBody>();
  addBox(car, {2, 0.8f, 4});
  SceneObject* cab = engine.createObject("Cab", car);
  cab->setLocalPosition({0, 0.8f, -0.8f});
  addBox(cab, {1.8f, 0.8f, 1.6f});
  for (int w = 0; w < 4; ++w) {
    SceneObject* wheel = engine.createObject("Wheel", car);
    wheel->setLocalPosition({w % 2 ? 1.0f : -1.0f, -0.2f, w / 2 ? 1.4f : -1.4f});
    wheel->addComponent<SphereCollider>()->radius = 0.4f;
  }
  SceneObject* arm = engine.createObject("Arm", car);
  arm->setLocalPosition({0, 1, 2.5f});
  SceneObject* bucket = engine.createObject("Bucket", arm);
  bucket->setLocalPosition({0, 0, 1});
  addBox(bucket, {1, 0.6f, 0.8f}, true);
  for (int k = 0; k < 4; ++k) {
    SceneObject* cp = engine.createObject("CheckPoint");
    cp->setPosition({0, 1, 10.0f + k * 10});
    addBox(cp, {6, 2, 1}, true);
  }
  SceneObject* wall = engine.createObject("Wall");
  wall->setPosition({0, 1, 60});
  addBox(wall, {10, 2, 1});
  float dir = 1;
  int frame = 0;
  for (auto _ : state) {
    float z = car->position().z;
    if (z > 56) dir = -1;
    if (z < -5) dir = 1;
    body->setVelocity({0, body->velocity().y, 12 * dir});
    // The arm swings, carrying the bucket's trigger.
    arm->setLocalEulerAngles({float(frame++ % 60), 0, 0});
    world.step(engine, kDt);
  }
}
BENCHMARK(BM_StepDrivenVehicle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

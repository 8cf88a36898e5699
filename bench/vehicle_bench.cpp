// The frame cost of road traffic and of driven cars: traffic around a player with many pool
// cars on a grid of lanes, and many car controllers on the ground at once.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "platform/car_controller.h"
#include "platform/drive_input.h"
#include "platform/traffic_system.h"

namespace gw::bench {
namespace {

SceneObject* boxCar(Engine& e, const std::string& name, bool kinematic) {
  SceneObject* o = e.createObject(name);
  auto* b = o->addComponent<RigidBody>();
  b->setKinematic(kinematic);
  o->addComponent<BoxCollider>()->size = {2, 1.5, 4};
  return o;
}

}  // namespace

// Cars in traffic: one frame with range(0) cars driving eight loop lanes.
static void TrafficFrame(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  PhysicsWorld physics(engine);
  const int cars = static_cast<int>(state.range(0));
  SceneObject* host = engine.createObject("Traffic");
  auto* traffic = host->addComponent<TrafficSystem>();
  for (int l = 0; l < 8; ++l) {
    SceneObject* lane = engine.createObject("Lane" + std::to_string(l));
    float r = 40.0f + 12.0f * l;
    for (int k = 0; k < 32; ++k) {
      float a = k * 2 * kPi / 32;
      engine.createObject("wp", lane)->setPosition({r * std::cos(a), 0.75f, r * std::sin(a)});
    }
    traffic->lanes.push_back(lane->ref());
  }
  for (int i = 0; i < cars; ++i) traffic->pool.push_back(boxCar(engine, "car", true)->ref());
  traffic->minSpawnDistance = 0;
  traffic->addDistance = 200;
  traffic->removeDistance = 250;
  traffic->vehicleCount = cars;
  engine.step(1.0 / 60);
  traffic->setTargetDensity(cars);
  traffic->startTraffic();
  for (int i = 0; i < 60; ++i) engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  state.counters["cars"] = traffic->activeCount();
}
BENCHMARK(TrafficFrame)->Arg(10)->Arg(40)->Arg(160)->Unit(benchmark::kMicrosecond);

// Driven cars: range(0) car controllers under full throttle and steering.
static void DrivenCarsFrame(benchmark::State& state) {
  log::setQuiet(true);
  Engine engine;
  PhysicsWorld physics(engine);
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject* o = boxCar(engine, "car", false);
    o->setPosition({(i % 20) * 8.0f, 0.75f, (i / 20) * 10.0f});
    o->addComponent<CarController>();
  }
  DriveInput::setScripted(1, 0.5f);
  engine.step(1.0 / 60);
  for (auto _ : state) engine.step(1.0 / 60);
  DriveInput::clearScripted();
}
BENCHMARK(DrivenCarsFrame)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace gw::bench

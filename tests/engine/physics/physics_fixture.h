#pragma once
// A fresh engine with a physics world, and a component that records the contact events its
// object hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace gw::test {

// Records "<own name> trigger <other collider's object>" / "... hit ...".
class ContactLog : public Component {
 public:
  static inline std::vector<std::string> lines;
  // Switches this collider (or another) off inside the handler, as one-shot stations do.
  Collider* disableOnEnter = nullptr;
  std::vector<Collision> hits;

  void onTriggerEnter(Collider& other) override {
    lines.push_back(object().name() + " trigger " + other.object().name());
    if (disableOnEnter) disableOnEnter->setEnabled(false);
  }
  void onCollision(Collision& c) override {
    lines.push_back(object().name() + " hit " + c.other->object().name());
    hits.push_back(c);
  }
  static void describe(TypeBuilder&) {}
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    ContactLog::lines.clear();
    log::setQuiet(true);
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/engine/physics/fixtures");
  }
  void TearDown() override { log::setQuiet(false); }

 public:
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
  std::vector<std::string> take() { return std::exchange(ContactLog::lines, {}); }

  SceneObject* make(const std::string& name, Vec3 pos, SceneObject* parent = nullptr) {
    SceneObject* o = engine.createObject(name, parent);
    o->setPosition(pos);
    o->addComponent<ContactLog>();
    return o;
  }
  BoxCollider* box(SceneObject* o, Vec3 size = {1, 1, 1}, bool trigger = false) {
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  RigidBody* body(SceneObject* o, bool gravity = false) {
    auto* b = o->addComponent<RigidBody>();
    b->setUseGravity(gravity);
    return b;
  }

  Engine engine;
  PhysicsWorld world{engine};
};

}  // namespace gw::test

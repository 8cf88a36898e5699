#pragma once
// A fresh engine with a physics world, and a component that records the contact events its
// object hears.
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "scene_test.h"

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

class PhysicsTest : public SceneTest {
 protected:
  PhysicsTest() : SceneTest("engine/physics/fixtures", 1.0 / 60) {}
  void SetUp() override {
    SceneTest::SetUp();
    ContactLog::lines.clear();
  }

 public:
  // Open to the case tables, which build their scenes through the fixture.
  using SceneTest::engine;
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

  PhysicsWorld world{engine};
};

}  // namespace gw::test

/*
 * Registers colliders with the engine's physics world while they are active, finds the body each
 * moves with, and declares their reflected fields with checks that throw on negative extents. The
 * write counter is shared by all colliders: when it differs from the count the world last saw, the
 * next step re-reads every one.
 */
#include "engine/physics/collider.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace gw {

namespace shape_fields {
namespace {
std::uint64_t g_writes = 0;
}
std::uint64_t writes() { return g_writes; }
void countWrite() { ++g_writes; }
}  // namespace shape_fields

void Collider::describe(TypeBuilder& t) {
  t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

RigidBody* Collider::attachedBody() const {
  // A disabled body is passed over and the search goes on to the parent; the world's bodySlotOf()
  // repeats this walk and must agree.
  for (SceneObject* o = &object(); o; o = o->parent())
    if (auto* b = o->getComponent<RigidBody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void Collider::onActivate() {
  // With no physics world yet, the collider stays unregistered until install() picks it up.
  if (auto* w = PhysicsWorld::of(engine())) w->add(*this);
}

void Collider::onDeactivate() {
  if (world_) world_->remove(*this);
}

void Collider::onDestroy() {
  // remove() nulls world_, so this does nothing after a deactivation.
  if (world_) world_->remove(*this);
}

void BoxCollider::describe(TypeBuilder& t) {
  Collider::describe(t);
  t.field("size", &BoxCollider::size).validate(&BoxCollider::check);
}

void BoxCollider::check(const BoxCollider& box) {
  const Vec3& size = box.size;
  if (size.x < 0 || size.y < 0 || size.z < 0)
    throw FieldError("field '" + box.type().name + ".size': must not be negative, got [" +
                     std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                     std::to_string(size.z) + "]");
}

void MeshCollider::describe(TypeBuilder& t) { BoxCollider::describe(t); }

void SphereCollider::describe(TypeBuilder& t) {
  Collider::describe(t);
  t.field("radius", &SphereCollider::radius).validate(&SphereCollider::check);
}

void SphereCollider::check(const SphereCollider& c) {
  // Zero is accepted.
  if (c.radius < 0)
    throw FieldError("field '" + c.type().name + ".radius': must not be negative, got " +
                     std::to_string(c.radius.get()));
}

GW_COMPONENT(BoxCollider);
GW_COMPONENT(MeshCollider);
GW_COMPONENT(SphereCollider);

}  // namespace gw

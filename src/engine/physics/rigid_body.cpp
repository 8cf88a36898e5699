/*
 * Holds a body's motion state and takes requests from game code between physics steps. Forces and
 * accelerations pile up in force_, while impulses and velocity changes alter velocity_ at once.
 * Velocity and force calls are dropped on a kinematic body and otherwise end in wakeUp(). The
 * activation hooks enter the body into the engine's physics world and take it out again.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/reflection.h"
#include "engine/physics/physics_world.h"

namespace gw {

void RigidBody::describe(TypeBuilder& t) {
  t.field("isKinematic", &RigidBody::isKinematic_)
      .field("useGravity", &RigidBody::useGravity_)
      .field("mass", &RigidBody::mass_)
      .field("drag", &RigidBody::drag_)
      .field("angularDrag", &RigidBody::angularDrag_)
      .field("velocity", &RigidBody::velocity_)
      .field("angularVelocity", &RigidBody::angularVelocity_)
      .validate(&RigidBody::check);
}

void RigidBody::check(const RigidBody& b) {
  // The negated test also rejects NaN, which mass_ <= 0 would let through; addForce() divides by
  // this value.
  if (!(b.mass_ > 0)) throw FieldError("field 'RigidBody.mass': must be above 0");
  if (b.drag_ < 0) throw FieldError("field 'RigidBody.drag': must not be negative");
  if (b.angularDrag_ < 0) throw FieldError("field 'RigidBody.angularDrag': must not be negative");
}

void RigidBody::setKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // Held in place: what it was doing is forgotten; released: it falls from where it is.
  velocity_ = {};
  angularVelocity_ = {};
  force_ = {};
  wakeUp();
}

void RigidBody::setUseGravity(bool g) {
  useGravity_ = g;
  wakeUp();
}

void RigidBody::setMass(float m) {
  if (m > 0) mass_ = m;
}

void RigidBody::setVelocity(Vec3 v) {
  // A held body stays still, so it reads as resting whatever a controller asks of it.
  if (isKinematic_) return;
  velocity_ = v;
  wakeUp();
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (isKinematic_) return;
  angularVelocity_ = w;
  wakeUp();
}

void RigidBody::addForce(Vec3 f, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      // Stored as acceleration at the current mass: 10 on a mass of 2 adds 5, and a later
      // setMass() does not rescale it.
      force_ += f / mass_;
      break;
    case ForceMode::Acceleration:
      force_ += f;
      break;
    case ForceMode::Impulse:
      velocity_ += f / mass_;
      break;
    case ForceMode::VelocityChange:
      velocity_ += f;
      break;
  }
  wakeUp();
}

void RigidBody::wakeUp() {
  sleeping_ = false;
  // Without this reset, time already spent slow would still count towards the next sleep.
  stillTime_ = 0;
}

void RigidBody::sleep() {
  if (isKinematic_) return;
  sleeping_ = true;
  velocity_ = {};
  angularVelocity_ = {};
  force_ = {};
}

void RigidBody::onActivate() {
  wakeUp();
  if (auto* w = PhysicsWorld::of(engine())) w->add(*this);
}

void RigidBody::onDeactivate() {
  // Goes by the world recorded on the body, not a fresh lookup; null means there is nothing to
  // leave.
  if (world_) world_->remove(*this);
}

void RigidBody::onDestroy() {
  if (world_) world_->remove(*this);
}

GW_COMPONENT(RigidBody);

}  // namespace gw

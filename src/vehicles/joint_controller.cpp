/*
 * Moves a joint while its button is held. The button operations only set or clear the shared flags
 * and switch the machine sound; onFrame reads the flags, compares pose() with the JointDef limits,
 * then calls step() and hands the new pose to the subclass hook.
 */
#include "vehicles/joint_controller.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "vehicles/effect_sounds.h"

namespace gw {

double JointController::pose() const {
  const SceneObject& o = object();
  switch (def_.motion) {
    case JointMotion::PitchX:
      return o.localRotation().x;
    case JointMotion::SwingY:
      return o.localRotation().y;
    case JointMotion::LiftY:
      return o.localPosition().y;
  }
  return 0;
}

void JointController::step(float amount) {
  SceneObject& o = object();
  switch (def_.motion) {
    case JointMotion::PitchX:
      // Multiplying on the right turns about the joint's own axis, not the parent's.
      o.setLocalRotation(o.localRotation() * Quat::axisAngle({1, 0, 0}, amount));
      break;
    case JointMotion::SwingY:
      o.setLocalRotation(o.localRotation() * Quat::axisAngle({0, 1, 0}, amount));
      break;
    case JointMotion::LiftY:
      o.setPosition(o.position() + Vec3{0, amount, 0});
      break;
  }
}

void JointController::onFrame() {
  // A turning joint's up step lowers its pose; a lifting joint's raises it.
  const double upSign = def_.motion == JointMotion::LiftY ? 1 : -1;
  const float amount = stepSpeed() * static_cast<float>(engine().deltaTime());
  if (up_) {
    whileUpHeld();
    // upSign lets one test serve both kinds of joint. For a turning joint at pose 0 with upLimit
    // -0.277, (0 + 0.277) * -1 is below 0, so it steps; at -0.28 the product is positive and it
    // stops.
    if ((pose() - def_.upLimit) * upSign < 0) {
      step(static_cast<float>(upSign) * amount);
      afterUpStep(pose());
    }
    return;  // up wins: the down button is not looked at
  }
  if (down_) {
    whileDownHeld();
    if ((pose() - def_.downLimit) * upSign > 0) {
      step(static_cast<float>(-upSign) * amount);
      afterDownStep(pose());
    }
  }
}

void JointController::pressUp() {
  up_ = true;
  effect_sounds::playMachine();
}
void JointController::releaseUp() {
  up_ = false;
  effect_sounds::stopMachine();
}
void JointController::pressDown() {
  down_ = true;
  effect_sounds::playMachine();
}
void JointController::releaseDown() {
  down_ = false;
  effect_sounds::stopMachine();
}
// Leaves the machine sound alone, unlike the release operations.
void JointController::clearFlags() {
  up_ = false;
  down_ = false;
}

void JointController::describeButtons(TypeBuilder& t, const JointDef& def) {
  t.op(def.upStart, &JointController::pressUp);
  t.op(def.upStop, &JointController::releaseUp);
  t.op(def.downStart, &JointController::pressDown);
  t.op(def.downStop, &JointController::releaseDown);
}

void RotatingJoint::describeSpeed(TypeBuilder& t) {
  t.field("rotationSpeed", &RotatingJoint::rotationSpeed);
}

}  // namespace gw

#pragma once
// Hold-to-move joints: an on-screen button sets a class-wide press flag on pointer-down and
// clears it on pointer-up; every frame the joint steps its own object towards the held
// direction until its limit. The limit is tested before the step and the step is not clamped,
// so a joint ends at most one frame's step past its limit. Up wins over down.
#include "engine/core/class_state.h"
#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

enum class JointMotion {
  PitchX,  // turns about its local X axis; pose = x of the local rotation quaternion
  SwingY,  // turns about its local Y axis; pose = y of the local rotation quaternion
  LiftY,   // slides along the world up axis; pose = local y of the position
};

// What a joint class states: how it moves and where it stops. An up step lowers the pose of a
// turning joint and raises the pose of a lifting one; the joint steps up while its pose has not
// reached upLimit and down while it has not reached downLimit.
struct JointDef {
  // The operations bound to the up button's pointer-down and pointer-up and the down button's.
  const char* upStart;
  const char* upStop;
  const char* downStart;
  const char* downStop;
  JointMotion motion;
  // Compared in double precision with the pose widened from float. Turning joints write their
  // limits as float literals, so the test is exactly the float one.
  double upLimit;
  double downLimit;
};

class JointController : public Component {
 public:
  void onFrame() override;

  // The pose measure of this joint (see JointMotion).
  double pose() const;

 protected:
  JointController(const JointDef& def, Shared<bool>& up, Shared<bool>& down)
      : def_(def), up_(up), down_(down) {}

  // Press and release of the two buttons (bound by their reflected names in each class).
  void pressUp();
  void releaseUp();
  void pressDown();
  void releaseDown();
  void clearFlags();

  // Degrees (or units) per second of one step, before the up step's sign.
  virtual float stepSpeed() const = 0;
  // After a step in that direction, with the new pose: latches.
  virtual void afterUpStep(double) {}
  virtual void afterDownStep(double) {}
  // Every frame a flag is held, whether or not the joint could step.
  virtual void whileUpHeld() {}
  virtual void whileDownHeld() {}

  // Reflects the four button operations under the names the class gives them.
  static void describeButtons(TypeBuilder& t, const JointDef& def);

 private:
  void step(float signedAmount);

  const JointDef& def_;
  Shared<bool>& up_;
  Shared<bool>& down_;
};

// A turning joint's speed in degrees per second (the scene may change it).
class RotatingJoint : public JointController {
 public:
  int rotationSpeed = 15;

 protected:
  using JointController::JointController;
  float stepSpeed() const override { return static_cast<float>(rotationSpeed); }
  static void describeSpeed(TypeBuilder& t);
};

}  // namespace gw

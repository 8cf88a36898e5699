#pragma once
// A rigid body moves its object under gravity, forces and contacts. Its shape is made of the
// solid colliders on its object and on children that carry no body of their own.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"  // addComponent<T>() for users of these classes

namespace gw {

class PhysicsWorld;

enum class ForceMode {
  Force,           // mass * m/s^2, over the step
  Acceleration,    // m/s^2, over the step, whatever the mass
  Impulse,         // mass * m/s, at once
  VelocityChange,  // m/s, at once
};

class RigidBody : public Component {
 public:
  // Under this linear and angular speed a body is resting.
  static constexpr float kRestSpeed = 0.01f;

  static void describe(TypeBuilder& t);

  // A kinematic body ignores forces, gravity and contacts; it moves only when its pose is set.
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool g);
  float mass() const { return mass_; }
  void setMass(float m);
  float drag() const { return drag_; }  // linear, per second
  void setDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }

  // Kinematic bodies keep a zero velocity: setting one is ignored.
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const { return angularVelocity_; }  // radians per second, world axes
  void setAngularVelocity(Vec3 w);
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

  // Asleep: at rest long enough that the world stopped moving it. Setting velocity or pose, a
  // force, a release or a contact wakes it.
  bool isSleeping() const { return sleeping_; }
  // Linear and angular speed both under kRestSpeed.
  bool isResting() const {
    return velocity_.length() < kRestSpeed && angularVelocity_.length() < kRestSpeed;
  }
  void wakeUp();
  void sleep();

  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  static void check(const RigidBody& b);

  bool isKinematic_ = false;
  bool useGravity_ = true;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vec3 velocity_;
  Vec3 angularVelocity_;
  Vec3 force_;  // accumulated until the next step (as acceleration)
  bool sleeping_ = false;
  float stillTime_ = 0;       // time spent under the sleep speed
  uint64_t seenVersion_ = 0;  // the object's transform version the world last wrote
  PhysicsWorld* world_ = nullptr;
  int slot_ = -1;
};

}  // namespace gw

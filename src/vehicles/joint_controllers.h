#pragma once
// The machines' joints: excavator arm, short arm, bucket and body swing, loader arm and bucket,
// and the lifter's fork carriage. Each class states its names, limits and latches; the
// mechanism is JointController. Press flags and latches are class-wide: they survive scene
// loads, and other components clear the flags to stop a joint.
#include "engine/core/class_state.h"
#include "engine/core/ref.h"
#include "vehicles/joint_controller.h"

namespace gw {

class ExcavatorArm : public RotatingJoint {
 public:
  static inline Shared<bool> ExcavatorUpBool{false};
  static inline Shared<bool> ExcavatorDownBool{false};
  static inline Shared<bool> CheckArmDownBool{false};  // lowered far enough (tutorial)
  static inline Shared<Ref<ExcavatorArm>> instance;

  ExcavatorArm();
  static void describe(TypeBuilder& t);
  void onStart() override;  // keeps its flags and latch across a reload
  void onDestroy() override;

 protected:
  void afterDownStep(double x) override;
};

class ExcavatorShortArm : public RotatingJoint {
 public:
  static inline Shared<bool> ExcavatorUpBool{false};
  static inline Shared<bool> ExcavatorDownBool{false};
  static inline Shared<bool> CheckUpArmBool{false};  // raised far enough (tutorial)
  static inline Shared<Ref<ExcavatorShortArm>> instance;

  ExcavatorShortArm();
  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;

 protected:
  void afterUpStep(double x) override;
};

class ExcavatorBucket : public RotatingJoint {
 public:
  static inline Shared<bool> ExcavatorUpBool{false};
  static inline Shared<bool> ExcavatorDownBool{false};
  static inline Shared<bool> CheckbucketDownBool{false};  // lowered far enough (tutorial)

  // The trigger volume inside the bucket; its box collider is switched on once the bucket is
  // lowered far enough to dig.
  ObjectRef sand_Trigger;

  ExcavatorBucket();
  static void describe(TypeBuilder& t);
  void onStart() override;

 protected:
  void afterDownStep(double x) override;
};

// The upper body's swing (its up and down buttons turn it one way and the other).
class ExcavatorBodyMove : public RotatingJoint {
 public:
  static inline Shared<bool> ExcavatorUpBool{false};
  static inline Shared<bool> ExcavatorDownBool{false};
  static inline Shared<Ref<ExcavatorBodyMove>> instance;

  ExcavatorBodyMove();
  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;
};

class LoaderArm : public RotatingJoint {
 public:
  static inline Shared<bool> LoaderUpBool{false};
  static inline Shared<bool> LoaderDownBool{false};
  static inline Shared<Ref<LoaderArm>> instance;

  LoaderArm();
  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;

 protected:
  void whileUpHeld() override;
  void whileDownHeld() override;
};

class LoaderBucket : public RotatingJoint {
 public:
  static inline Shared<bool> LoaderUpBool{false};
  static inline Shared<bool> LoaderDownBool{false};
  static inline Shared<Ref<LoaderBucket>> instance;

  LoaderBucket();
  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;
};

// The fork carriage: 1 unit per second along the world up axis, limits on its local height.
class Lifter : public JointController {
 public:
  static inline Shared<bool> LifUpBool{false};
  static inline Shared<bool> LiftDownBool{false};
  static inline Shared<Ref<Lifter>> instance;

  // The fork object whose local height other components compare with their thresholds.
  ObjectRef LifterObj;

  Lifter();
  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;

 protected:
  float stepSpeed() const override { return 1.0f; }
};

}  // namespace gw

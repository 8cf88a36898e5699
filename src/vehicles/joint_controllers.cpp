/*
 * Defines the concrete excavator, loader and lifter joints as data plus small hooks. Each
 * constructor passes a JointDef and the class's press flags to the base, which does the moving;
 * describe reflects the button operations under the names in that JointDef. Some joints also set a
 * latch after a step, once the pose passes a threshold that lies before the joint's limit. The
 * excavator bucket aside, the joints publish themselves as their class's instance at start and
 * release it on destruction.
 */
#include "vehicles/joint_controllers.h"

#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "level/object_ops.h"

namespace gw {
namespace {

// Names, motion and limits of every joint. Turning joints measure one component of their local
// rotation quaternion (sin of half the angle about that axis): the limits are float literals on
// that component. The lifter measures its local height against double limits.
using M = JointMotion;
// The base keeps a reference to its JointDef, so these need static storage. Up runs towards the
// negative limit: sin(-32.2 / 2 degrees) is about -0.277.
const JointDef kArm{"ExcavatorArmMoveUPStart",
                    "ExcavatorArmMoveUPStop",
                    "ExcavatorArmMoveDownStart",
                    "ExcavatorArmMoveDownStop",
                    M::PitchX,
                    -0.2770734f,   // about -32.2 degrees
                    0.06820627f};  // about 7.8
// The up button's stop operation has the same name as the arm's, without "Short", and is reflected
// exactly as written here.
const JointDef kShortArm{"ExcavatorShortArmMoveUPStart",
                         "ExcavatorArmMoveUPStop",
                         "ExcavatorShortArmMoveDownStart",
                         "ExcavatorShortArmMoveDownStop",
                         M::PitchX,
                         -0.49864f,    // about -59.8
                         0.2294984f};  // about 26.5
// The measured component peaks at 1 for a half turn and then falls again, so this downLimit leaves
// under 4 degrees for a step to overshoot before the pose starts to shrink.
const JointDef kBucket{"ExcavatorBucketMoveUPStart",
                       "ExcavatorBucketMoveUPStop",
                       "ExcavatorBucketMoveDownStart",
                       "ExcavatorBucketMoveDownStop",
                       M::PitchX,
                       -0.129912f,   // about -14.9
                       0.9994848f};  // about 176.3
// Same operation names as kShortArm, but turning about Y, with equal limits either way for a swing
// of about 181 degrees.
const JointDef kBody{"ExcavatorShortArmMoveUPStart",
                     "ExcavatorArmMoveUPStop",
                     "ExcavatorShortArmMoveDownStart",
                     "ExcavatorShortArmMoveDownStop",
                     M::SwingY,
                     -0.7110496f,  // about -90.6
                     0.7110496f};
const JointDef kLoaderArm{"LoaderArmMoveUPStart",
                          "LoaderArmMoveUPStop",
                          "LoaderArmMoveDownStart",
                          "LoaderArmMoveDownStop",
                          M::PitchX,
                          -0.7204616f,   // about -92.2
                          0.01973128f};  // about 2.3
const JointDef kLoaderBucket{"LoaderBucketMoveUPStart",
                             "LoaderBucketMoveUPStop",
                             "LoaderBucketMoveDownStart",
                             "LoaderBucketMoveDownStop",
                             M::PitchX,
                             -0.3075377f,  // about -35.8
                             0.9031082f};  // about 129.1
const JointDef kLifter{
    "LiftUPStartFn", "LiftUPStopFn", "LiftDownStartFn", "LiftDownStopFn", M::LiftY, 1.37, -0.74};

// Latch thresholds, on the same pose measure.
constexpr float kArmDownLatch = 0.04829121f;      // about 5.5 degrees
// About 7 degrees short of the up limit (-52.9 against -59.8), so the latch can set before the
// joint stops.
constexpr float kShortArmUpLatch = -0.4450368f;   // about -52.9
// Above BucketGrab's default releaseAbove of 0.5, so a bucket turning down passes the drop pose
// before this one.
constexpr float kBucketSandTrigger = 0.5638347f;  // about 68.6

}  // namespace

// --- ExcavatorArm ---
ExcavatorArm::ExcavatorArm() : RotatingJoint(kArm, ExcavatorUpBool, ExcavatorDownBool) {}
void ExcavatorArm::describe(TypeBuilder& t) {
  describeSpeed(t);
  describeButtons(t, kArm);
}
// The press flags and CheckArmDownBool are left as they are.
void ExcavatorArm::onStart() { publishInstance(instance, *this); }
void ExcavatorArm::onDestroy() { releaseInstance(instance, *this); }
void ExcavatorArm::afterDownStep(double x) {
  if (x > kArmDownLatch) CheckArmDownBool = true;
}

// --- ExcavatorShortArm ---
ExcavatorShortArm::ExcavatorShortArm()
    : RotatingJoint(kShortArm, ExcavatorUpBool, ExcavatorDownBool) {}
void ExcavatorShortArm::describe(TypeBuilder& t) {
  describeSpeed(t);
  describeButtons(t, kShortArm);
}
void ExcavatorShortArm::onStart() {
  publishInstance(instance, *this);
  // The flags are class-wide, so a press whose release never arrived could otherwise move the new
  // joint by itself.
  clearFlags();
  CheckUpArmBool = false;
}
void ExcavatorShortArm::onDestroy() { releaseInstance(instance, *this); }
void ExcavatorShortArm::afterUpStep(double x) {
  if (x < kShortArmUpLatch) {
    CheckUpArmBool = true;
    // Logged on each up step beyond the latch, not just the first.
    logLine("Checkup True");
  }
}

// --- ExcavatorBucket ---
ExcavatorBucket::ExcavatorBucket() : RotatingJoint(kBucket, ExcavatorUpBool, ExcavatorDownBool) {}
void ExcavatorBucket::describe(TypeBuilder& t) {
  describeSpeed(t);
  t.field("sand_Trigger", &ExcavatorBucket::sand_Trigger);
  describeButtons(t, kBucket);
}
void ExcavatorBucket::onStart() { clearFlags(); }  // CheckbucketDownBool keeps its value
void ExcavatorBucket::afterDownStep(double x) {
  if (x > kBucketSandTrigger) {
    // Only its box: other colliders on the trigger object keep their state.
    SceneObject* o = sand_Trigger.get();
    if (auto* box = o ? o->getComponent<BoxCollider>() : nullptr)
      box->setEnabled(true);
    else
      logLine("sand_Trigger: no box collider to enable; skipped");
    // Set even when no box was found: the latch depends on the pose alone.
    CheckbucketDownBool = true;
  }
}

// --- ExcavatorBodyMove ---
ExcavatorBodyMove::ExcavatorBodyMove() : RotatingJoint(kBody, ExcavatorUpBool, ExcavatorDownBool) {}
void ExcavatorBodyMove::describe(TypeBuilder& t) {
  describeSpeed(t);
  describeButtons(t, kBody);
}
void ExcavatorBodyMove::onStart() {
  clearFlags();
  publishInstance(instance, *this);
}
void ExcavatorBodyMove::onDestroy() { releaseInstance(instance, *this); }

// --- LoaderArm ---
LoaderArm::LoaderArm() : RotatingJoint(kLoaderArm, LoaderUpBool, LoaderDownBool) {}
void LoaderArm::describe(TypeBuilder& t) {
  describeSpeed(t);
  describeButtons(t, kLoaderArm);
}
void LoaderArm::onStart() {
  publishInstance(instance, *this);
  clearFlags();
}
void LoaderArm::onDestroy() { releaseInstance(instance, *this); }
// Runs while the flag is held even at the limit, so it logs on each such frame.
void LoaderArm::whileUpHeld() { logLine("working"); }
void LoaderArm::whileDownHeld() { logLine("working2"); }

// --- LoaderBucket ---
LoaderBucket::LoaderBucket() : RotatingJoint(kLoaderBucket, LoaderUpBool, LoaderDownBool) {}
void LoaderBucket::describe(TypeBuilder& t) {
  describeSpeed(t);
  describeButtons(t, kLoaderBucket);
}
void LoaderBucket::onStart() {
  clearFlags();
  publishInstance(instance, *this);
}
void LoaderBucket::onDestroy() { releaseInstance(instance, *this); }

// --- Lifter ---
Lifter::Lifter() : JointController(kLifter, LifUpBool, LiftDownBool) {}
void Lifter::describe(TypeBuilder& t) {
  // LifterObj is only reflected here; the base steps the component's own object.
  t.field("LifterObj", &Lifter::LifterObj);
  describeButtons(t, kLifter);
}
void Lifter::onStart() {
  clearFlags();
  publishInstance(instance, *this);
}
void Lifter::onDestroy() { releaseInstance(instance, *this); }

GW_COMPONENT(ExcavatorArm);
GW_COMPONENT(ExcavatorShortArm);
GW_COMPONENT(ExcavatorBucket);
GW_COMPONENT(ExcavatorBodyMove);
GW_COMPONENT(LoaderArm);
GW_COMPONENT(LoaderBucket);
GW_COMPONENT(Lifter);

}  // namespace gw

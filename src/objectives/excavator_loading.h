#pragma once
// The two bucket loads of the sand-loading levels. A sand-pile trigger fills the bucket when the
// bucket dips into it and moves the camera to the truck once the arm is fully raised; a
// truck-bed trigger pours the bucket into the truck, runs the fill bar and ends the load. The
// first pile and bed (BucketTrigger, TruckCubeTrigger) hand over to the second pair
// (BucketTrigger02, TruckCubeTrigger02), whose pour shows the finish point.
//
// The buttons, tutorial prompts and fill bar belong to G_ManagerMode2Lev2; these triggers lock
// and unlock its buttons between the steps. All of them react to the "Bucket" tag only.
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

// What both sand piles share: the cameras, the pile's two looks, the bucket's sand and the
// operations scheduled after the dig and after the lift.
class SandPileTrigger : public Component {
 public:
  ObjectRef SandTruckCam;
  ObjectRef ExcavatorCam;
  ObjectRef Sand1;        // the pile before the dig
  ObjectRef Sand2;        // and after it
  ObjectRefs BucketSand;  // by vehicle index: the sand in the bucket
  ObjectRef T1;           // a hint shown while the bucket is full

  void onFrame() override;

  // Scheduled 1 s after the dig: only the arm-up button stays usable, the other joints stop.
  void ExcavatorBtnOneFn();
  void ExcavatorPointerFn();
  // Scheduled 1 s after the arm is up: the buttons that bring the bucket over the truck.
  void ExcavatorBtnTwoFn();

 protected:
  static void describeCommon(TypeBuilder& t);
  // The dig steps both piles share: the bucket fills, the pile changes, the locks follow.
  void dig();
  // This load's "camera still to come" flag.
  virtual bool& hitFlag() = 0;
  // The second load also stops the arm's raise and keeps bucket-down usable.
  virtual bool secondLoad() const = 0;
};

class BucketTrigger : public SandPileTrigger {
 public:
  ObjectRef Particles01;  // dust over the untouched pile

  // The sand-pile trigger that started last; the truck beds hide its bucket sand.
  static inline Shared<Ref<BucketTrigger>> instance;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;
  void onTriggerEnter(Collider& other) override;

 protected:
  bool& hitFlag() override { return HitBool; }
  bool secondLoad() const override { return false; }

 private:
  bool HitBool = false;  // per pile here; class-wide on the second pile
};

class BucketTrigger02 : public SandPileTrigger {
 public:
  ObjectRef TruckTrigger1;
  ObjectRef TruckTrigger2;
  ObjectRef SandParticles2;
  ObjectRef SandDummy;

  static inline Shared<bool> HitBool{false};
  static inline Shared<bool> RotationCheck{false};  // waiting for the swing back to the pile
  static inline Shared<bool> SecondAttempCheckBool{false};

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(Collider& other) override;

  void Text6thOffFn();

 protected:
  bool& hitFlag() override { return HitBool.get(); }
  bool secondLoad() const override { return true; }
};

// What both truck beds share: the heap in the truck and the pouring sand.
class TruckBedTrigger : public Component {
 public:
  ObjectRef SandMountain;
  ObjectRefs SandParticles;  // by vehicle index

 protected:
  static void describeCommon(TypeBuilder& t);
  void setPouring(bool on);
  // Hides the sand in the bucket (BucketTrigger's instance, by vehicle index).
  static void emptyBucket();
};

class TruckCubeTrigger : public TruckBedTrigger {
 public:
  ObjectRef SandTrigger1;
  ObjectRef SandTrigger2;
  ObjectRefs vehicles;    // the carry trucks, by vehicle index
  ObjectRef TextCounter;  // carries the counting text

  static void describe(TypeBuilder& t);
  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(Collider& other) override;

  void SandParticlesOffFn();
  void SandSliderOffFn();  // ends the first load
};

class TruckCubeTrigger02 : public TruckBedTrigger {
 public:
  ObjectRef TextNew;
  ObjectRef Lev2FinishPoint;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(Collider& other) override;

  void SandSliderOffFn();  // ends the second load
  void WinPanelShowFn();
};

}  // namespace gw

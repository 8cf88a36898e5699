#pragma once
// The truck-bed triggers: the fourth station of each bag pack. The pack arriving in the load
// area (its collider tagged "BagsPlaced") becomes a child of the truck, the vehicle is freed
// and the normal camera returns; two seconds later the station's marker set goes and, after
// the second pack, the level's finish point appears.
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class BagLevelHub;
class PickupStop;

struct BagBedRow {
  BagLevelHub* (*hub)();
  PickupStop* (*vehicles)();
  bool secondPack = false;  // child01 instead of child
  int boundaryOff = -1;
  // When it starts, besides clearing its flags.
  bool startShowsTruckTriggerSet = false;
  bool startHidesBagsSet02 = false;  // and shows its placeholder; on entry the reverse
  bool startHidesFinish = false;
  // On entry, besides the common steps.
  bool entryOverlay = false;  // shows the overlay, hidden again at 1.3 s
  bool disablesEnteringBox = false;
  bool keepsOwnCollider = false;
  // The delayed step, 2 s after the entry.
  const char* delayedOp = "TruckTriggerSetDeactiveFN";  // or "TruckSetFn"
  bool delayedHidesTruckTriggerSet = true;
  bool delayedHidesTruckSet2 = false;
  bool delayedDrivingOn = false;
  const char* finishField = nullptr;  // the finish point shown by the delayed step
  bool delayedShowsWinPanel = false;
};

class BagBedTrigger : public Component {
 public:
  ObjectRef TruckParent;
  ObjectRef TruckTriggerSet;
  ObjectRef BagsSet02;
  ObjectRef BagsSet02Dummy;
  ObjectRef finishPoint;

  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;

  void TransparentImageOff();
  void delayedStep();

  virtual Shared<bool>& cameraRequest() = 0;  // BagsPT2

 protected:
  explicit BagBedTrigger(const BagBedRow& row) : row_(row) {}
  static void describeRow(TypeBuilder& t, const BagBedRow& row);
  virtual void startExtras() {}
  virtual void entryExtras() {}
  const BagBedRow& row_;
};

template <class Self>
class BagBedTriggerOf : public BagBedTrigger {
 public:
  static inline Shared<bool> BagsPT2{false};

  static void describe(TypeBuilder& t) { describeRow(t, Self::row); }
  Shared<bool>& cameraRequest() override { return BagsPT2; }

 protected:
  BagBedTriggerOf() : BagBedTrigger(Self::row) {}
};

#define GW_TRUCK_BED(Name)                    \
  class Name : public BagBedTriggerOf<Name> { \
   public:                                    \
    static const BagBedRow row;             \
  }
GW_TRUCK_BED(TruckPlacementTriggerBaseLev04);
GW_TRUCK_BED(TruckPlacementTrigger02BaseLev04);
GW_TRUCK_BED(TruckPlacementTrigger02);
GW_TRUCK_BED(TruckPlacementTrigger222);
GW_TRUCK_BED(TruckPlacementTriggerBaseLev8);
GW_TRUCK_BED(TruckPlacementTriggerBase2Lev8);
GW_TRUCK_BED(TruckPlacementTriggerBase02Lev10);
GW_TRUCK_BED(TruckPlacementTriggerBaseLev12);
GW_TRUCK_BED(TruckPlacementTriggerBase02Lev12);
GW_TRUCK_BED(TruckPlacementTriggerBaseLev14);
GW_TRUCK_BED(TruckPlacementTriggerBase02Lev14);
#undef GW_TRUCK_BED

// Its pack placed: the first bag level's hub opens the next trigger set.
class TruckPlacementTrigger2 : public BagBedTriggerOf<TruckPlacementTrigger2> {
 public:
  static const BagBedRow row;
  static inline Shared<bool> bagsPackBool{false};

 protected:
  void startExtras() override { bagsPackBool = false; }
  void entryExtras() override { bagsPackBool = true; }
};

// Its pack placed: the Lev10 and Lev04 truck-side stops keep the driving controls on.
class TruckPlacementTriggerBaseLev10 : public BagBedTriggerOf<TruckPlacementTriggerBaseLev10> {
 public:
  static const BagBedRow row;
  static inline Shared<bool> ButtonCheckBool{false};

 protected:
  void startExtras() override { ButtonCheckBool = false; }
  void entryExtras() override;
};

}  // namespace gw

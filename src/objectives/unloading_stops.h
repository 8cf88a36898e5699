#pragma once
// The dumping places of the carry-truck levels: a "Player" entry parks the truck and shows the
// unload button; each press tips the body, opens the tailgate, pours the load and finally shows
// the level's finish object. StopTrigger pours sand, StopTrigger1 stones.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

// What both stops share: the button, the truck lists (indexed by vehicle index), the finish
// object and the parking pose.
class UnloadingStop : public Component {
 public:
  ObjectRef UnloadTruckBtn;
  ObjectRef LevTrigger;  // the finish object, shown when the unloading ends
  ObjectRefs PlayerSandTruck;
  ObjectRefs SandTruckBack;  // the tipping bodies (animated)
  ObjectRefs SandparticlesTruck;
  ObjectRef position;  // the parking pose: its local position, its world rotation

  // Starts the unloading (the unload button); every press schedules the whole sequence of
  // the three steps below, which each stop fills in.
  void UnloadFn();
  virtual void BackUPFn() = 0;       // 2 s: the tailgate opens
  virtual void UnloadStartFn() = 0;  // 4 s: the load pours
  virtual void UnloadStopFn() = 0;   // unloadStopDelay(): the finish shows

 protected:
  static void describeCommon(TypeBuilder& t);
  // The start step both share: button and finish hidden, body still, no load pouring.
  void hideAtStart();
  // Parks the truck at `position` and hides the respawn button and the map.
  void parkTruck();
  virtual double unloadStopDelay() const = 0;
};

class StopTrigger : public UnloadingStop {
 public:
  ObjectRef SandMountain;   // the heap on the floor (animated)
  ObjectRefs BackEndPlate;  // the tailgates, by vehicle index (animated)

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onTriggerEnter(Collider& other) override;

  void BackUPFn() override;
  void UnloadStartFn() override;  // the heap grows too
  void UnloadStopFn() override;   // at 10 s, the pouring stops

 protected:
  double unloadStopDelay() const override { return 10; }
};

class StopTrigger1 : public UnloadingStop {
 public:
  ObjectRef BackEndPlate;  // the tailgate (animated)
  ObjectRef TransparentImage;
  ObjectRef pause_btn;
  ObjectRef level_btn;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onTriggerEnter(Collider& other) override;

  void TransparentImageFn();  // 1.5 s after an entry: the overlay goes
  void BackUPFn() override;   // the stone sound starts too
  void UnloadStartFn() override;
  void UnloadStopFn() override;  // at 6 s, the stone sound stops

 protected:
  double unloadStopDelay() const override { return 6; }
};

}  // namespace gw

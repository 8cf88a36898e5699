#pragma once
// The truck-side stops: the third station of each bag pack. The lifter carrying the pack is
// parked beside the truck and held, the truck cameras come on for one frame's request, and in
// the lifter-gated levels the driving controls wait until the fork is raised high enough.
#include <optional>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "objectives/bag_stations.h"

namespace gw {

class TypeBuilder;
class BagLevelHub;
class PickupStop;

enum class TruckStopRelease {
  None,          // another station frees the vehicle
  KinematicOff,  // by KinematicOffFn, scheduled by the fork gate
  OverlayOff,    // at 1.3 s, with the overlay
};

struct TruckStopRow {
  BagLevelHub* (*hub)();
  PickupStop* (*vehicles)();
  std::optional<bag::Park> park = std::nullopt;  // nullopt: the world pose of `spwan_p0s`
  int boundary = -1;
  int packCollider = -1;  // BagsCollider entry enabled
  bool overlay = true;
  TruckStopRelease release = TruckStopRelease::OverlayOff;
  PickupStop* (*releaseVehicles)() = nullptr;  // the list the release uses, if not `vehicles`
  bag::ForkGate gate = {};
  bool gateNeedsForkObject = false;
  bool drivingWhilePlaced = false;  // driving on every frame once the first Lev10 pack is placed
  bool clearsGateOnStart = false;
  bool disablesTruckCollider = false;
  bool keepsOwnCollider = false;
  Shared<bool>& (*endsPickupGate)() = nullptr;  // cleared right after the vehicle is held
  bool stationStepsInFrame = false;  // boundary, overlay and schedule follow the camera switch
};

class TruckSideStop : public Component {
 public:
  ObjectRef TruckCollider;
  ObjectRef spwan_p0s;

  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;

  void TransparentImageOff();
  void KinematicOffFn();

  virtual Shared<bool>& cameraRequest() = 0;  // BagsPT
  virtual Shared<bool>& gateFlag() = 0;       // PlayerTriggerBool01

 protected:
  explicit TruckSideStop(const TruckStopRow& row) : row_(row) {}
  static void describeRow(TypeBuilder& t, const TruckStopRow& row);
  void releaseVehicle() const;
  void stationSteps(BagLevelHub& hub);
  const TruckStopRow& row_;
};

template <class Self>
class TruckSideStopOf : public TruckSideStop {
 public:
  static inline Shared<bool> BagsPT{false};
  static inline Shared<bool> PlayerTriggerBool01{false};

  static void describe(TypeBuilder& t) { describeRow(t, Self::row); }
  Shared<bool>& cameraRequest() override { return BagsPT; }
  Shared<bool>& gateFlag() override { return PlayerTriggerBool01; }

 protected:
  TruckSideStopOf() : TruckSideStop(Self::row) {}
};

#define GW_TRUCK_SIDE_STOP(Name)                           \
  class Name : public TruckSideStopOf<Name> {              \
   public:                                                 \
    static const TruckStopRow row;                         \
  }
GW_TRUCK_SIDE_STOP(TruckPlacementTriggerLev04);
GW_TRUCK_SIDE_STOP(TruckPlacementTrigger02Lev04);
GW_TRUCK_SIDE_STOP(TruckPlacementTrigger111);
GW_TRUCK_SIDE_STOP(TruckPlacementTriggerLev07);
GW_TRUCK_SIDE_STOP(TruckPlacementTrigger01);
GW_TRUCK_SIDE_STOP(TruckPlacementTriggerLev8);
GW_TRUCK_SIDE_STOP(TruckPlacementTrigger2Lev8);
GW_TRUCK_SIDE_STOP(TruckPlacementTriggerLev10);
GW_TRUCK_SIDE_STOP(TruckPlacementTrigger02Lev10);
GW_TRUCK_SIDE_STOP(TruckPlacementTriggerLev12);
GW_TRUCK_SIDE_STOP(TruckPlacementTrigger02Lev12);
GW_TRUCK_SIDE_STOP(TruckPlacementTriggerLev14);
GW_TRUCK_SIDE_STOP(TruckPlacementTrigger02Lev14);
#undef GW_TRUCK_SIDE_STOP

}  // namespace gw

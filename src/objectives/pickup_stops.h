#pragma once
// The pick-up stops: the first station of each bag pack. The lifter that drives in is parked in
// front of the pack and held, the bag cameras and the fork buttons come on and the driving
// controls go; from then on the stop's fork gate gives driving back only while the fork is at
// the height the level asks for. A level's two stops also hold its vehicle list (`Player`).
#include <optional>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "objectives/bag_stations.h"

namespace gw {

class TypeBuilder;
class BagLevelHub;

// The frame step's first step, the frame after the entry.
enum class PickupRequest {
  None,         // no request flag
  DrivingOnly,  // driving controls off
  Full,         // driving controls off, log "btnsAnimashow", every fork button on
};

struct PickupRow {
  BagLevelHub* (*hub)();
  std::optional<bag::Park> park = std::nullopt;  // nullopt: the world pose of the spawn transform
  const char* spawnField = nullptr;
  int boundary = 0;
  bool kinematicFirst = false;  // held before it is moved
  bool bagCameras = true;       // bag cameras on and MainCamera off on entry
  bool showsTruckSet3 = false;
  bool showsButtonsOnEntry = false;
  bool overlayOffReleases = false;
  PickupRequest request = PickupRequest::Full;
  bag::ForkGate gate = {};
};

class PickupStop : public Component {
 public:
  ObjectRefs Player;  // the level's vehicles by vehicle index
  ObjectRef spawn;    // `spawn_Pos` / `spawn_pos` where the row names one

  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void onDestroy() override;

  void TransparentImageOff();
  void KinematicOffFn();

  SceneObject* vehicle() const;
  virtual Shared<bool>& gateFlag() = 0;     // PlayerTriggerBool01
  virtual Shared<bool>& requestFlag() = 0;  // PlayerTriggerBool02

 protected:
  explicit PickupStop(const PickupRow& row) : row_(row) {}
  static void describeRow(TypeBuilder& t, const PickupRow& row);
  void release() const;
  // Where a member really differs.
  virtual void beforeEntry(BagLevelHub&) {}
  virtual void entryExtras(BagLevelHub&) {}
  virtual bool frameRuns() const { return true; }
  virtual void frameExtras(BagLevelHub&) {}
  virtual void publish() = 0;
  virtual void unpublish() = 0;

  const PickupRow& row_;
};

template <class Self>
class PickupStopOf : public PickupStop {
 public:
  static inline Shared<Ref<Self>> instance;
  static inline Shared<bool> PlayerTriggerBool01{false};
  static inline Shared<bool> PlayerTriggerBool02{false};

  static void describe(TypeBuilder& t) { describeRow(t, Self::row); }
  Shared<bool>& gateFlag() override { return PlayerTriggerBool01; }
  Shared<bool>& requestFlag() override { return PlayerTriggerBool02; }

 protected:
  PickupStopOf() : PickupStop(Self::row) {}
  void publish() override { publishInstance(instance, static_cast<Self&>(*this)); }
  void unpublish() override { releaseInstance(instance, static_cast<const Self&>(*this)); }
};

// The first stop of the first bag level: a single flag, its hub runs the gate, a side camera.
class PlayerTrigger : public PickupStopOf<PlayerTrigger> {
 public:
  static const PickupRow row;
  static inline Shared<bool> PlayerTriggerBool{false};
  ObjectRef cam_side;
  ObjectRef vehicle_Camera;
  static void describe(TypeBuilder& t);
  void onStart() override;

 protected:
  void beforeEntry(BagLevelHub&) override;
  void entryExtras(BagLevelHub& hub) override;
  void frameExtras(BagLevelHub&) override;
};

class PlayerTrigger1 : public PickupStopOf<PlayerTrigger1> {
 public:
  static const PickupRow row;

 protected:
  void beforeEntry(BagLevelHub&) override;
};

class PlayerTrigger2 : public PickupStopOf<PlayerTrigger2> {
 public:
  static const PickupRow row;
};
class PlayerTrigger002 : public PickupStopOf<PlayerTrigger002> {
 public:
  static const PickupRow row;
};

// Idle, request step included, while its level's manager object is hidden.
class PlayerTriggerLev8 : public PickupStopOf<PlayerTriggerLev8> {
 public:
  static const PickupRow row;
  ObjectRef _gameManagerLvl8;
  static void describe(TypeBuilder& t);

 protected:
  bool frameRuns() const override;
};

class PlayerTrigger02Lev8 : public PickupStopOf<PlayerTrigger02Lev8> {
 public:
  static const PickupRow row;
};
class PlayerTriggerLev10 : public PickupStopOf<PlayerTriggerLev10> {
 public:
  static const PickupRow row;
};
class PlayerTrigger02Lev10 : public PickupStopOf<PlayerTrigger02Lev10> {
 public:
  static const PickupRow row;
};
class PlayerTriggerLev12 : public PickupStopOf<PlayerTriggerLev12> {
 public:
  static const PickupRow row;
};
class PlayerTrigger02Lev12 : public PickupStopOf<PlayerTrigger02Lev12> {
 public:
  static const PickupRow row;
};
class PlayerTriggerLev14 : public PickupStopOf<PlayerTriggerLev14> {
 public:
  static const PickupRow row;
};
class PlayerTrigger02Lev14 : public PickupStopOf<PlayerTrigger02Lev14> {
 public:
  static const PickupRow row;
};

// The stop of class S, or null while none has started; and its vehicle.
template <class S>
PickupStop* stopOf() {
  return S::instance.get().get();
}
template <class S>
Shared<bool>& gateOf() {
  return S::PlayerTriggerBool01;
}
SceneObject* vehicleOf(PickupStop* (*stop)());

}  // namespace gw

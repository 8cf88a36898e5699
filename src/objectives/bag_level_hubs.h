#pragma once
// The hubs of the six bag-loading levels: each holds its level's cameras, buttons, boundaries,
// bag packs and trigger sets, and the level's stations reach it through its class-wide
// `instance`. They live beside the stations (not with the other level managers) because the
// first hub watches the fork and two stations' flags every frame.
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

// What one hub class states.
struct HubRow {
  bool activatesVehicle;  // the creation step shows vehicles[vehicle index]
  int boundariesHidden;   // at start: entries 0 .. n-1 hidden; kAllBoundaries for all
  bool hasTruckSet3;
  const char* secondPackField;  // "child1" or "child01"
  bool hidesPlacementTrigger;   // the truck's load area waits for the first attach
};

class BagLevelHub : public Component {
 public:
  static constexpr int kAllBoundaries = -1;

  ObjectRefs vehicles;
  ObjectRefs btns;  // lifter buttons; 0 and 1 are the fork's up and down
  ObjectRef RaceBtn;
  ObjectRef MoveBtn;
  ObjectRef SteeringBtn;
  ObjectRefs Parent;   // fork objects per vehicle index: the first pack's holder
  ObjectRefs Parent1;  // and the second's
  ObjectRef child;     // the first bag pack
  ObjectRef child01;   // the second (`child1` in the first hub's scene data)
  ObjectRef BagsTrigger;
  ObjectRef BagsPlacementTrigger;
  ObjectRef BagsTriggerSet2;
  ObjectRef TruckSet2;
  ObjectRef TruckSet3;
  ObjectRef MainCamera;
  ObjectRef WinPanel;
  ObjectRefs BagsCam;
  ObjectRefs TruckCam;
  ObjectRefs Boundry;
  ObjectRefs BagsCollider;
  ObjectRef TransparentImage;
  ObjectRef PlayerTrigerObj;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  void MakeParentFn();
  void MakeParentFn1();

  // The three driving controls together.
  void setDriving(bool on) const;
  // Both fork buttons (btns 0 and 1) have their own active flag set.
  bool liftButtonsShown() const;
  void setBagCameras(bool on) const;    // every BagsCam on (MainCamera off) or the reverse
  void setTruckCameras(bool on) const;  // every TruckCam on (MainCamera off) or the reverse

  virtual Shared<bool>& gameManagerBool() = 0;
  virtual Shared<bool>& bagsBool() = 0;
  virtual Shared<bool>& playerTrigger2Bool() = 0;

 protected:
  explicit BagLevelHub(const HubRow& row) : row_(row) {}
  static void describeRow(TypeBuilder& t, const HubRow& row);
  virtual void publish() = 0;
  virtual void release() = 0;
  const HubRow& row_;
};

// Gives each hub class its own class-wide flags and instance.
template <class Self>
class BagLevelHubOf : public BagLevelHub {
 public:
  static inline Shared<bool> GameManagerBool{false};
  static inline Shared<bool> BagsBool{true};
  static inline Shared<bool> PlayerTrigger2Bool{false};
  static inline Shared<Ref<Self>> instance;

  static void describe(TypeBuilder& t) { describeRow(t, Self::row); }
  Shared<bool>& gameManagerBool() override { return GameManagerBool; }
  Shared<bool>& bagsBool() override { return BagsBool; }
  Shared<bool>& playerTrigger2Bool() override { return PlayerTrigger2Bool; }

 protected:
  BagLevelHubOf() : BagLevelHub(Self::row) {}
  void publish() override { publishInstance(instance, static_cast<Self&>(*this)); }
  void release() override { releaseInstance(instance, static_cast<const Self&>(*this)); }
};

// The first bag level's hub also runs the pick-up gate of its first stop every frame.
class GameManager00 : public BagLevelHubOf<GameManager00> {
 public:
  static const HubRow row;
  void onFrame() override;
};
class GameManagerLev7 : public BagLevelHubOf<GameManagerLev7> {
 public:
  static const HubRow row;
};
class GameManagerLev8 : public BagLevelHubOf<GameManagerLev8> {
 public:
  static const HubRow row;
};
class GameManagerLev10 : public BagLevelHubOf<GameManagerLev10> {
 public:
  static const HubRow row;
};
class GameManagerLev12 : public BagLevelHubOf<GameManagerLev12> {
 public:
  static const HubRow row;
};
class GameManagerLev14 : public BagLevelHubOf<GameManagerLev14> {
 public:
  static const HubRow row;
};

// The hub of class H, or null (logged) while none has started.
template <class H>
BagLevelHub* hubOf() {
  return H::instance.get().get();
}

}  // namespace gw

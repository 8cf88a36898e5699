#pragma once
// The bag-pack attach triggers: the second station of each pack. When the lifter reaches under
// the pack, the pack becomes a child of the fork, the pick-up stop's gate ends and, two seconds
// later (`BagsDestroy`), the normal camera returns and the way to the truck opens. The first
// bag level's first pack (`BagsAttach`) works the fork buttons instead.
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class BagLevelHub;
class PickupStop;

struct AttachRow {
  BagLevelHub* (*hub)();
  bool secondPack = false;             // MakeParentFn1 and BagsCollider[1]
  PickupStop* (*vehicles)() = nullptr;  // null: the vehicle is left alone
  bool stopsFork = false;               // the fork's press flags are cleared first
  bool showsAllButtons = false;
  const char* extraButtons[2] = {nullptr, nullptr};  // field names of two driving buttons shown
  int boundaryOff = -1;                              // on attach
  Shared<bool>& (*endsGate)() = nullptr;             // the pick-up stop's gate flag cleared
  // BagsDestroy, besides MainCamera on, BagsCam off and TriggerSet01 off:
  bool destroyReleases = false;
  bool destroyShowsTruckSet2 = false;
  bool destroyDrivingOn = false;
  int destroyBoundaryOff = -1;
};

class AttachTrigger : public Component {
 public:
  ObjectRef ArrowBagPack1;
  ObjectRef TriggerSet01;
  ObjectRef extraButtonA;  // the row's two driving buttons, shown on attach
  ObjectRef extraButtonB;

  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void BagsDestroy();

 protected:
  explicit AttachTrigger(const AttachRow& row) : row_(row) {}
  static void describeRow(TypeBuilder& t, const AttachRow& row);
  SceneObject* vehicle() const;
  const AttachRow& row_;
};

template <class Self>
class AttachTriggerOf : public AttachTrigger {
 public:
  static void describe(TypeBuilder& t) { describeRow(t, Self::row); }

 protected:
  AttachTriggerOf() : AttachTrigger(Self::row) {}
};

// The first bag level's first pack: the vehicle is held, driving hidden, until the player
// first presses the fork's up button; the bag cameras stay 4 s.
class BagsAttach : public Component {
 public:
  static inline Shared<bool> BagsFnBool{false};    // hold the vehicle, next frame
  static inline Shared<bool> BagsFnBoolUP{false};  // give driving back on the first lift
  ObjectRef ArrowBagPack1;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onFrame() override;
  void BagsDetachFn();
};

class BagsAttach1 : public AttachTriggerOf<BagsAttach1> {
 public:
  static const AttachRow row;
};
class HurdleAttach : public AttachTriggerOf<HurdleAttach> {
 public:
  static const AttachRow row;
};
class HurdleAttach1 : public AttachTriggerOf<HurdleAttach1> {
 public:
  static const AttachRow row;
};
class BagsAttachLev8 : public AttachTriggerOf<BagsAttachLev8> {
 public:
  static const AttachRow row;
};
class BagsAttach02Lev8 : public AttachTriggerOf<BagsAttach02Lev8> {
 public:
  static const AttachRow row;
};
class BagsAttachLev10 : public AttachTriggerOf<BagsAttachLev10> {
 public:
  static const AttachRow row;
};
class BagsAttach02Lev10 : public AttachTriggerOf<BagsAttach02Lev10> {
 public:
  static const AttachRow row;
};
class BagsAttachLev12 : public AttachTriggerOf<BagsAttachLev12> {
 public:
  static const AttachRow row;
};
class BagsAttach02Lev12 : public AttachTriggerOf<BagsAttach02Lev12> {
 public:
  static const AttachRow row;
};
class BagsAttachLev14 : public AttachTriggerOf<BagsAttachLev14> {
 public:
  static const AttachRow row;
};
class BagsAttach02Lev14 : public AttachTriggerOf<BagsAttach02Lev14> {
 public:
  static const AttachRow row;
};

}  // namespace gw

#pragma once
// Parts of the machines' looks that follow their joints and their motion: the two ends of a
// hydraulic cylinder, which keep facing each other so that the cylinder stretches and shrinks
// as the arm moves, a body or gate that swings open while its animator runs, wheels that
// roll as the machine moves, and the half of an articulated machine that bends at its hitch.
#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/kept_lookup.h"
#include "engine/core/ref.h"
#include "engine/core/same_bits.h"

namespace gw {

class Animator;
class CarController;
class TypeBuilder;

// Every frame, turns its object so its forward axis (+Z) points at `target`'s position. The
// barrel of a cylinder sits on one part and aims at the rod's end on the other part, the rod
// aims back: as the joint turns, the rod slides in and out of the barrel. The aim is worked in
// the frame of the lowest part both ends hang from (the machine), with that part's up as the
// aim's up, as a cylinder pinned to the machine rolls with it: a machine that drives, turns or
// tilts with its joints still leaves its cylinders as they are.
class RamEnd : public Component {
 public:
  static void describe(TypeBuilder& t);
  ObjectRef target;
  void onFrame() override;

 private:
  // One object on the way from an end up to the shared part, and its local version then.
  struct Link {
    const SceneObject* object = nullptr;
    uint64_t version = 0;
  };
  static constexpr int kMaxLinks = 8;  // deeper ends are watched through their world versions
  void aimInWorld(SceneObject& self, const SceneObject& to);
  bool linksStand(const SceneObject* from, const Link* links, int count) const;
  static int takeLinks(const SceneObject* from, const SceneObject* frame, Link* links);

  // What the last aim was worked from (aimed_ false: not aimed yet): the shared part, its world
  // scale and the links of both ends. While all of those stand, the aim would come out the
  // same (most machines of a level stand parked, and a driving machine moves none of its rams).
  bool aimed_ = false;
  const SceneObject* aimedAt_ = nullptr;
  const SceneObject* frame_ = nullptr;  // null: the world (the ends share no part)
  Vec3 frameScale_;
  int ownLinks_ = 0, targetLinks_ = 0;
  std::array<Link, kMaxLinks> own_, other_;
  // Both ends' world versions then: while neither moved at all, neither did anything above.
  // The only test for a target below this end (aimed in world space) or a chain deeper than
  // kMaxLinks (ownLinks_ -1).
  uint64_t ownVersion_ = 0, targetVersion_ = 0;
};

// Swings its object about its local X axis to `angle` degrees while the animator on the same
// object runs, and back to its rest pose when it stops, at `speed` degrees per second. An
// animator that has never been seen stopped is taken as not yet started: scenes where nothing
// switches it leave the part at rest.
class SwingWhileAnimated : public Component {
 public:
  static void describe(TypeBuilder& t);
  float angle = -45;  // degrees about local X from the rest pose
  float speed = 30;   // degrees per second
  void onStart() override;
  void onFrame() override;
  float swung() const { return current_; }

 private:
  Quat rest_;
  float current_ = 0;
  bool armed_ = false;
  KeptLookup<const Animator> animator_;
};

// Turns a wheel about its axle (its local Y axis, as the upright tyre shapes have it) by as
// much as the machine (its nearest parent with a rigid body) has rolled forward or back since
// the last frame, and, for a steered wheel, turns it to the side with the machine's steering
// input.
class WheelSpin : public Component {
 public:
  static void describe(TypeBuilder& t);
  float radius = 0.5f;  // metres
  float steer = 0;      // degrees at full lock, negative for wheels that steer behind; 0: fixed
  void onStart() override;
  void onFrame() override;
  float turned() const { return turned_; }    // degrees within -180..180, forward positive
  float steered() const { return steered_; }  // degrees, to the right positive

 private:
  SceneObject* machine_ = nullptr;
  Quat rest_;
  Vec3 last_;
  float turned_ = 0;
  float steered_ = 0;
  KeptResult<float, Quat> steeredRest_;  // the steering turn times the rest pose, by the angle
  Ref<CarController> car_;
};

// Turns its object about the up axis through its origin (the hitch pin) with the machine's
// steering input: `angle` degrees at full lock, negative for a rear half, which swings the
// other way. The bend follows the input at `speed` degrees per second, as a hitch's cylinders
// need time to push it over. It holds while the machine's car controller is off (a parked or
// won machine stays as it stood). Looks only: the machine's body and colliders do not bend.
class HitchBend : public Component {
 public:
  static void describe(TypeBuilder& t);
  float angle = 30;  // degrees at full lock, to the right positive
  float speed = 60;  // degrees per second
  void onStart() override;
  void onFrame() override;
  float bent() const { return current_; }

 private:
  Quat rest_;
  float current_ = 0;
  Ref<CarController> car_;
};

}  // namespace gw

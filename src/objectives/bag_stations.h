#pragma once
// What the four stations of a bag pack share: the vehicle index, the fork height and the fork
// gate that gives the driving controls back only while the fork is where the station wants it.
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class SceneObject;
class Component;

namespace bag {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// A parking pose as the levels state it: a world position and Euler angles in degrees.
struct Park {
  Vec3 position;
  Vec3 euler;
  Pose pose() const { return Pose{position, Quat::euler(euler)}; }
};

enum class GateOff {
  Never,        // the gate only ever turns the driving controls on
  WithButtons,  // off outside the band while both fork buttons are shown
  Always,       // off outside the band (or with the fork buttons hidden)
};

// Every frame while the station's gate flag is set: with both fork buttons shown and the fork
// inside [lo, hi] the driving controls come on; the off rule says when they go.
struct ForkGate {
  bool present = false;
  double lo = -kNoLimit;
  double hi = kNoLimit;
  GateOff off = GateOff::Never;
  // When set, off only at or above this height: between hi and it the controls keep their state.
  std::optional<double> offFrom;
  // Compare the float height widened to double; otherwise in float against the float literal.
  bool widened = false;
  double kinematicOffDelay = 0;  // KinematicOffFn after this, on every frame a branch applies
  bool releaseAtOnce = false;    // the on branch frees the vehicle in that frame
  bool logsOn = false;           // the on branch logs "rigid fales"
};

enum class GateStep { None, On, Off };
GateStep evaluate(const ForkGate& gate, bool buttonsShown, float fork);

// The station's own trigger volume (the box collider on its object) switched off, so that it
// fires once per level.
void switchOwnBoxOff(Component& station);
// Entry [vehicle index] of a vehicle list, or null (logged).
SceneObject* vehicleIn(const ObjectRefs& list);
// The local height of the lifter's fork object, or nullopt (logged) without a lifter.
std::optional<float> forkHeight();
// The lifter's fork object exists and its own active flag is set.
bool forkObjectActive();

}  // namespace bag
}  // namespace gw

#pragma once
// A camera that follows a vehicle from behind and above. It swings round the vehicle at its
// distance and height as the vehicle turns, easing the swing, and always looks at the vehicle,
// so a turn or a reverse keeps the machine in the middle of the screen. A building or a wall
// between the vehicle and that place pulls the camera in front of it, so the view never ends
// inside a solid; it eases back out once the way is clear.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/same_bits.h"
#include "engine/physics/physics_cast.h"

namespace gw {

class TypeBuilder;

class CarCamera : public Component {
 public:
  ObjectRef target;
  float distance = 8;      // behind the target, along its forward axis
  float height = 3.5f;     // above the target
  float lookHeight = 1;    // the point looked at, above the target's origin
  float smoothing = 5;     // per second; 0 snaps to the place at once
  float minHeight = 0.5f;  // the lowest the camera goes, in world height: above the ground
  float clearance = 0.4f;  // kept between the camera and a static solid; 0 looks through them
  bool followTarget = true;

  static void describe(TypeBuilder& t);

  void setTarget(SceneObject* t);
  void setFollowTarget(int on) { followTarget = on != 0; }
  // Jumps to the follow place at once (after a respawn).
  void snap();
  void onStart() override { snap(); }
  void onFrame() override;

  // Where the camera wants to be, and how it is turned there.
  Pose desiredPose() const;

 private:
  // The follow place before it is raised or cleared: behind the target (which must be set).
  Vec3 behindTarget() const;
  Vec3 lookPoint() const;  // what the camera looks at
  // A place raised to minHeight and pulled in front of the first solid between it and `look`.
  Vec3 clearPlace(Vec3 pos, Vec3 look, SphereCastMemo& memo) const;
  // A place raised and cleared, looking at the target.
  Pose placedAt(Vec3 pos) const;

  KeptResult<float, float> ease_;  // the share of the way eased in a frame, by -smoothing * dt
  // Made again only when their inputs changed: in most frames of a level the machine stands.
  struct SwingFrom {
    Vec3 centre, from, wanted;
    float ease;
  };
  KeptResult<SwingFrom, Vec3> swing_;
  mutable KeptResult<Vec3, Quat> lookTurn_;  // lookRotation by the way looked along
  // One for each of the two sweeps a frame makes: to the wanted place, and to the swung one.
  mutable SphereCastMemo wantedCast_, placedCast_;
};

// The rotation that looks along `dir` with no roll.
Quat lookRotation(Vec3 dir);

}  // namespace gw

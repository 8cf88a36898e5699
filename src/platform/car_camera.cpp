#include "platform/car_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
void check(const CarCamera& c) {
  if (c.distance < 0) throw FieldError("distance: must not be negative");
  if (c.smoothing < 0) throw FieldError("smoothing: must not be negative");
  if (!std::isfinite(c.minHeight)) throw FieldError("minHeight: must be a finite number");
  if (!(c.clearance >= 0) || !std::isfinite(c.clearance))
    throw FieldError("clearance: must be 0 or more");
}

// The heading (degrees about +Y) of a direction on the ground plane.
float headingOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }

// An angle in degrees as the shortest turn, in [-180, 180).
float turnBetween(float a) {
  a += 180.0f;
  // Within a turn the remainder is the angle itself, to the bit.
  if (!(std::fabs(a) < 360.0f)) a = std::fmod(a, 360.0f);
  return (a < 0 ? a + 360.0f : a) - 180.0f;
}

Vec3 alongHeading(float deg) {
  float r = deg * kDegToRad;
  return {std::sin(r), 0, std::cos(r)};
}
}  // namespace

Quat lookRotation(Vec3 dir) {
  Vec3 d = dir.normalized();
  if (d.lengthSq() == 0) return Quat{};
  float yaw = std::atan2(d.x, d.z) * kRadToDeg;
  float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kRadToDeg;
  return Quat::euler(pitch, yaw, 0);
}

void CarCamera::describe(TypeBuilder& t) {
  t.field("target", &CarCamera::target)
      .field("distance", &CarCamera::distance)
      .field("height", &CarCamera::height)
      .field("lookHeight", &CarCamera::lookHeight)
      .field("smoothing", &CarCamera::smoothing)
      .field("minHeight", &CarCamera::minHeight)
      .field("clearance", &CarCamera::clearance)
      .field("followTarget", &CarCamera::followTarget)
      .op("SetTarget", &CarCamera::setTarget)
      .op("SetFollowTarget", &CarCamera::setFollowTarget)
      .op("Snap", &CarCamera::snap)
      .validate(&check);
}

void CarCamera::setTarget(SceneObject* t) { target = t ? t->ref() : ObjectRef(); }

Pose CarCamera::desiredPose() const {
  if (!target) return Pose{object().position(), object().rotation()};
  return placedAt(behindTarget());
}

Vec3 CarCamera::behindTarget() const {
  const SceneObject* t = target.get();
  // Behind the target on the ground plane, whatever its pitch and roll.
  Vec3 fwd = t->rotation().forward();
  fwd.y = 0;
  fwd = fwd.lengthSq() > 1e-6f ? fwd.normalized() : Vec3{0, 0, 1};
  return t->position() - fwd * distance + Vec3{0, height, 0};
}

Vec3 CarCamera::lookPoint() const { return target.get()->position() + Vec3{0, lookHeight, 0}; }

Vec3 CarCamera::clearPlace(Vec3 pos, Vec3 look, SphereCastMemo& memo) const {
  pos.y = std::max(pos.y, minHeight);
  if (clearance > 0) {
    // From the machine out to the place: the first solid on the way stops the camera short.
    Vec3 out = pos - look;
    float reach = out.length();
    if (reach > 1e-3f)
      if (auto hit = memo.cast(engine(), look, out, reach, clearance)) pos = hit->point;
  }
  return pos;
}

Pose CarCamera::placedAt(Vec3 pos) const {
  const Vec3 look = lookPoint();
  pos = clearPlace(pos, look, placedCast_);
  const Vec3 along = look - pos;
  return Pose{pos, lookTurn_.get(along, [&] { return lookRotation(along); })};
}

void CarCamera::snap() {
  if (!followTarget || !target) return;
  Pose p = desiredPose();
  object().setPosition(p.position);
  object().setRotation(p.rotation);
}

void CarCamera::onFrame() {
  if (!followTarget || !target) return;
  float dt = static_cast<float>(engine().deltaTime());
  if (smoothing <= 0) return snap();
  if (dt <= 0) return;
  // The frame time and the smoothing seldom change: so neither does the easing.
  const float k = ease_.get(-smoothing * dt, [&] { return 1 - std::exp(-smoothing * dt); });
  Vec3 centre = target.get()->position();
  // Only where the camera wants to be counts here: how it would be turned there is not needed.
  const Vec3 wanted = clearPlace(behindTarget(), lookPoint(), wantedCast_);
  const Vec3 from = object().position() - centre;
  const Vec3 to = wanted - centre;
  // With the machine and the camera standing still, the swing comes out as before.
  const Vec3 pos = swing_.get({centre, from, wanted, k}, [&] {
    Vec3 fromFlat{from.x, 0, from.z}, toFlat{to.x, 0, to.z};
    // Swing round the target rather than cutting across it, so a sharp turn never brings the
    // camera through the machine; right on top of it there is no side to swing from.
    if (fromFlat.lengthSq() <= 1e-4f || toFlat.lengthSq() <= 1e-4f) return wanted;
    float heading = headingOf(fromFlat);
    heading += turnBetween(headingOf(toFlat) - heading) * k;
    float reach = fromFlat.length() + (toFlat.length() - fromFlat.length()) * k;
    float up = from.y + (to.y - from.y) * k;
    return centre + alongHeading(heading) * reach + Vec3{0, up, 0};
  });
  Pose p = placedAt(pos);
  object().setPosition(p.position);
  object().setRotation(p.rotation);
}

GW_COMPONENT(CarCamera);

}  // namespace gw

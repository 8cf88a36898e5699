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
}

Quat slerpish(Quat a, Quat b, float t) {
  // Normalised lerp on the short arc is plenty for a camera easing in small steps.
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) b = Quat{-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .normalized();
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
      .field("followTarget", &CarCamera::followTarget)
      .op("SetTarget", &CarCamera::setTarget)
      .op("SetFollowTarget", &CarCamera::setFollowTarget)
      .op("Snap", &CarCamera::snap)
      .validate(&check);
}

void CarCamera::setTarget(SceneObject* t) { target = t ? t->ref() : ObjectRef(); }

Pose CarCamera::desiredPose() const {
  SceneObject* t = target.get();
  if (!t) return Pose{object().position(), object().rotation()};
  // Behind the target on the ground plane, whatever its pitch and roll.
  Vec3 fwd = t->rotation().forward();
  fwd.y = 0;
  fwd = fwd.lengthSq() > 1e-6f ? fwd.normalized() : Vec3{0, 0, 1};
  Vec3 pos = t->position() - fwd * distance + Vec3{0, height, 0};
  Vec3 look = t->position() + Vec3{0, lookHeight, 0};
  return Pose{pos, lookRotation(look - pos)};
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
  float k = 1 - std::exp(-smoothing * dt);
  Pose p = desiredPose();
  Vec3 at = object().position();
  object().setPosition(at + (p.position - at) * k);
  object().setRotation(slerpish(object().rotation(), p.rotation, k));
}

GW_COMPONENT(CarCamera);

}  // namespace gw

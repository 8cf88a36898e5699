/*
 * Checks a camera's lens settings, works out the rotation and shift its picture is taken with, and
 * picks the camera to draw from. The effect of keepVerticals is settled in cameraLens(), so code
 * that projects with the returned rotation must apply the returned shift as well.
 */
#include "engine/media/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
void checkCamera(const Camera& c) {
  // Negated tests refuse NaN too, since every ordered comparison with NaN is false.
  if (!(c.fieldOfView > 0 && c.fieldOfView < 180))
    throw FieldError("fieldOfView must be between 0 and 180 degrees");
  if (!(c.nearClip > 0)) throw FieldError("nearClip must be above 0");
  if (!(c.farClip > c.nearClip)) throw FieldError("farClip must be beyond nearClip");
}
}  // namespace

void Camera::describe(TypeBuilder& t) {
  t.field("depth", &Camera::depth)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("clearColor", &Camera::clearColor)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("keepVerticals", &Camera::keepVerticals)
      .validate(&checkCamera);
}

CameraLens cameraLens(const Camera& camera) {
  const Quat r = camera.object().rotation();
  if (!camera.keepVerticals) return {r, 0};
  const Vec3 f = r.forward();
  const float flat = std::hypot(f.x, f.z);
  if (flat < 1e-3f) return {r, 0};  // straight up or down: no level view to shift
  // Beyond 60 degrees the picture would stretch more than it gains; the middle drifts instead.
  constexpr float kMaxShift = 1.732f;
  // Keeps the heading and hands the tilt back as a tangent: looking 45 degrees down gives f.y /
  // flat = -1.
  return {Quat::euler(0, std::atan2(f.x, f.z) * kRadToDeg, 0),
          std::clamp(f.y / flat, -kMaxShift, kMaxShift)};
}

Camera* activeCamera(const Engine& engine) {
  Camera* best = nullptr;
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      auto* cam = dynamic_cast<Camera*>(c.get());
      // Strictly greater, so the first of several cameras at equal depth keeps its place.
      if (cam && !cam->destroyed() && cam->enabled() && (!best || cam->depth > best->depth))
        best = cam;
    }
  }
  return best;
}

GW_COMPONENT(Camera);

}  // namespace gw

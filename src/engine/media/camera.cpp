#include "engine/media/camera.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
void checkCamera(const Camera& c) {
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
      .validate(&checkCamera);
}

Camera* activeCamera(const Engine& engine) {
  Camera* best = nullptr;
  for (auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      auto* cam = dynamic_cast<Camera*>(c.get());
      if (cam && !cam->destroyed() && cam->enabled() && (!best || cam->depth > best->depth))
        best = cam;
    }
  }
  return best;
}

GW_COMPONENT(Camera);

}  // namespace gw

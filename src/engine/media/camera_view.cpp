#include "engine/media/camera_view.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/media/camera.h"

namespace gw {

std::optional<ViewPoint> viewPoint(const Camera& camera, Vec3 world, float aspect) {
  const SceneObject& o = camera.object();
  Vec3 v = o.rotation().conjugate().rotate(world - o.position());
  if (v.z < camera.nearClip || !(aspect > 0)) return std::nullopt;
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
  if (!(tanHalf > 0)) return std::nullopt;
  return ViewPoint{0.5f + 0.5f * v.x / (v.z * tanHalf * aspect),
                   0.5f - 0.5f * v.y / (v.z * tanHalf)};
}

}  // namespace gw

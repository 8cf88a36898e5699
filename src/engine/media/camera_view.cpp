/*
 * Projects a world point through the rotation and shift of cameraLens(), so the result agrees with
 * a keepVerticals picture.
 */
#include "engine/media/camera_view.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/media/camera.h"

namespace gw {

std::optional<ViewPoint> viewPoint(const Camera& camera, Vec3 world, float aspect) {
  const CameraLens lens = cameraLens(camera);
  Vec3 v = lens.rotation.conjugate().rotate(world - camera.object().position());
  if (v.z < camera.nearClip || !(aspect > 0)) return std::nullopt;
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
  if (!(tanHalf > 0)) return std::nullopt;
  // For 90 degrees tanHalf is 1: at aspect 2, unshifted, v = (1, 1, 2) lands at (0.625, 0.25).
  return ViewPoint{0.5f + 0.5f * v.x / (v.z * tanHalf * aspect),
                   0.5f - 0.5f * (v.y / v.z - lens.shift) / tanHalf};
}

}  // namespace gw

#pragma once
// Where a world point lands in a camera's picture, as fractions of the picture's width and
// height (0, 0 top left; 0.5, 0.5 the middle), for a picture of the given aspect.
#include <optional>

#include "engine/core/math.h"

namespace gw {

class Camera;

struct ViewPoint {
  float x = 0, y = 0;
};

// Nothing for a point behind the camera or nearer than its near plane.
std::optional<ViewPoint> viewPoint(const Camera& camera, Vec3 world, float aspect);

}  // namespace gw

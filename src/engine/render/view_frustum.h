#pragma once
// Bounding spheres of the shapes of a frame, and the six planes of a view (or of the sun's
// shadow box) to test them against.
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace gw {

struct Sphere {
  Vec3 centre;
  float radius = 0;
};

// Holds every vertex of the shape as placed by its world matrix.
Sphere boundsOf(const MeshDraw& d);

class Frustum {
 public:
  // The planes of the clip volume of `viewProj` (-1..1 on every axis, as GL's).
  explicit Frustum(const Mat4& viewProj);
  // False only when the sphere, grown by `margin`, lies wholly outside one plane.
  bool mayContain(const Sphere& s, float margin = 0) const;
  // The same for everything the sphere passes through when moved up to `length` along the
  // unit vector `dir`: where a shape's shadow may fall.
  bool maySweep(const Sphere& s, Vec3 dir, float length, float margin = 0) const;

 private:
  float planes_[6][4];
};

}  // namespace gw

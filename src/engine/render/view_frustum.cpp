/*
 * Culls by wrapping each draw in a sphere and testing it against six planes taken from a
 * view-projection matrix. The tests err towards keeping: a sphere near a corner of the volume may
 * pass although it is outside.
 */
#include "engine/render/view_frustum.h"

#include <algorithm>
#include <cmath>

namespace gw {

Sphere boundsOf(const MeshDraw& d) {
  const float* m = d.model.m;
  auto colLen = [&](int c) { return Vec3{m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}.length(); };
  // A built mesh scales its own radius by the largest axis; other shapes take half the diagonal of
  // their box, so an unscaled 2 by 1 by 2 gives 1.5.
  float r =
      d.shape == Shape::Built
          ? d.radius * std::max({d.size.x * colLen(0), d.size.y * colLen(1), d.size.z * colLen(2)})
          : 0.5f * Vec3{d.size.x * colLen(0), d.size.y * colLen(1), d.size.z * colLen(2)}.length();
  return {{m[12], m[13], m[14]}, r};
}

Frustum::Frustum(const Mat4& vp) {
  auto row = [&](int r, int c) { return vp.m[c * 4 + r]; };
  for (int i = 0; i < 6; ++i) {
    int axis = i / 2;
    float sign = (i % 2) ? -1.0f : 1.0f;
    float len = 0;
    for (int c = 0; c < 4; ++c) {
      // A clip-space point is inside when w + x and w - x are both at least 0, and likewise for y
      // and z; each sum of rows is one such plane.
      planes_[i][c] = row(3, c) + sign * row(axis, c);
      if (c < 3) len += planes_[i][c] * planes_[i][c];
    }
    len = std::sqrt(len);
    // Unit normals make the plane sums true distances, which can be compared with a radius.
    if (len > 0)
      for (float& p : planes_[i]) p /= len;
  }
}

bool Frustum::mayContain(const Sphere& s, float margin) const {
  const Vec3& c = s.centre;
  for (const auto& p : planes_)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -(s.radius + margin)) return false;
  return true;
}

bool Frustum::maySweep(const Sphere& s, Vec3 dir, float length, float margin) const {
  const Vec3 a = s.centre, b = s.centre + dir * length;
  for (const auto& p : planes_) {
    float da = p[0] * a.x + p[1] * a.y + p[2] * a.z + p[3];
    float db = p[0] * b.x + p[1] * b.y + p[2] * b.z + p[3];
    // Distance to a plane changes linearly along the move, so the larger end value is the largest
    // on the whole path.
    if (std::max(da, db) < -(s.radius + margin)) return false;
  }
  return true;
}

}  // namespace gw

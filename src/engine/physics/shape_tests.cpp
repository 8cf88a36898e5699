#include "engine/physics/shape_tests.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace gw {

namespace {

float comp(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

bool sphereSphere(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
  Vec3 d = a.center - b.center;
  float dist = d.length();
  float depth = a.radius + b.radius + margin - dist;
  if (depth <= 0) return false;
  out.normal = dist > 1e-6f ? d / dist : Vec3{0, 1, 0};
  out.depth = depth;
  out.point = b.center + out.normal * b.radius;
  return true;
}

// a is the sphere, b the box.
bool sphereBox(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
  Vec3 local = a.center - b.center;
  Vec3 closest = b.center;
  float q[3], inside[3];
  for (int i = 0; i < 3; ++i) {
    q[i] = dot(local, b.axis[i]);
    float h = comp(b.half, i);
    closest += b.axis[i] * std::clamp(q[i], -h, h);
    inside[i] = h - std::fabs(q[i]);
  }
  Vec3 diff = a.center - closest;
  float dist = diff.length();
  if (dist > 1e-6f) {
    float depth = a.radius + margin - dist;
    if (depth <= 0) return false;
    out.normal = diff / dist;
    out.depth = depth;
    out.point = closest;
    return true;
  }
  // The centre is inside the box: leave by the nearest face.
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (inside[i] < inside[best]) best = i;
  out.normal = b.axis[best] * (q[best] < 0 ? -1.0f : 1.0f);
  out.depth = a.radius + margin + inside[best];
  out.point = a.center;
  return true;
}

bool boxBox(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
  Vec3 d = a.center - b.center;
  float best = 1e30f;
  Vec3 bestAxis{0, 1, 0};
  auto test = [&](Vec3 axis, float bias) {
    float len = axis.length();
    if (len < 1e-5f) return true;  // parallel edges: covered by the face axes
    axis = axis / len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += std::fabs(dot(a.axis[i], axis)) * comp(a.half, i);
      rb += std::fabs(dot(b.axis[i], axis)) * comp(b.half, i);
    }
    float s = dot(d, axis);
    float overlap = ra + rb + margin - std::fabs(s);
    if (overlap <= 0) return false;
    // Face axes are preferred over edge axes of nearly the same depth, for steady normals.
    if (overlap * bias < best) {
      best = overlap * bias;
      bestAxis = s < 0 ? -axis : axis;
      out.depth = overlap;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i], 1) || !test(b.axis[i], 1)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(cross(a.axis[i], b.axis[j]), 1.05f)) return false;
  out.normal = bestAxis;
  // The point of b nearest to a's centre.
  Vec3 p = b.center;
  for (int i = 0; i < 3; ++i) {
    float h = comp(b.half, i);
    p += b.axis[i] * std::clamp(dot(d, b.axis[i]), -h, h);
  }
  out.point = p;
  return true;
}

}  // namespace

float WorldShape::lowestY() const {
  if (kind == ShapeKind::Sphere) return center.y - radius;
  return center.y - (std::fabs(axis[0].y) * half.x + std::fabs(axis[1].y) * half.y +
                     std::fabs(axis[2].y) * half.z);
}

WorldShape worldShape(const Collider& c) {
  WorldShape s;
  worldShape(c, s);
  return s;
}

void worldShape(const Collider& c, WorldShape& s) {
  const SceneObject& o = c.object();
  s = WorldShape{};
  s.kind = c.shape();
  s.center = o.transformPoint(c.center);
  Vec3 scale = o.lossyScale();
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  if (s.kind == ShapeKind::Sphere) {
    float r = static_cast<const SphereCollider&>(c).radius;
    s.radius = std::max(0.0f, r) * std::max({scale.x, scale.y, scale.z});
    Vec3 e{s.radius, s.radius, s.radius};
    s.lo = s.center - e;
    s.hi = s.center + e;
    return;
  }
  Vec3 size = static_cast<const BoxCollider&>(c).size;
  s.half = {std::fabs(size.x) * scale.x * 0.5f, std::fabs(size.y) * scale.y * 0.5f,
            std::fabs(size.z) * scale.z * 0.5f};
  Quat r = o.rotation();
  s.axis[0] = r.right();
  s.axis[1] = r.up();
  s.axis[2] = r.forward();
  Vec3 e;
  for (int i = 0; i < 3; ++i) {
    float h = comp(s.half, i);
    e += Vec3{std::fabs(s.axis[i].x), std::fabs(s.axis[i].y), std::fabs(s.axis[i].z)} * h;
  }
  s.lo = s.center - e;
  s.hi = s.center + e;
}

bool shapeContact(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
  bool as = a.kind == ShapeKind::Sphere, bs = b.kind == ShapeKind::Sphere;
  if (as && bs) return sphereSphere(a, b, margin, out);
  if (as) return sphereBox(a, b, margin, out);
  if (bs) {
    if (!sphereBox(b, a, margin, out)) return false;
    out.normal = -out.normal;
    return true;
  }
  return boxBox(a, b, margin, out);
}

}  // namespace gw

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

// Separating axes, eight at a time, each axis in a lane of its own: first the six face axes
// and two edge crosses, then the other seven crosses, so that most boxes that do not meet are
// told apart by the first batch. A lane does exactly the sums of a one-axis test, so the loops
// vectorize, and the axes are then read in the order they were always tried (faces, then the
// crosses), so the contact is the one a test axis by axis gives.
constexpr int kBatch = 8;
constexpr int kFaces = 6;           // the first batch's face lanes; two crosses follow
constexpr int kLaterCrosses = 7;    // the second batch's crosses; one empty lane (no axis)

template <int N>
struct Axes {
  alignas(32) float x[N] = {}, y[N] = {}, z[N] = {};
  alignas(32) float len[N], overlap[N], side[N];
  bool valid(int k) const { return !(len[k] < 1e-5f); }  // parallel edges give no axis

  // Normalises the lanes' axes and measures both boxes along each.
  void measure(const WorldShape& a, const WorldShape& b, float margin) {
    const Vec3 d = a.center - b.center;
    for (int k = 0; k < N; ++k) len[k] = x[k] * x[k] + y[k] * y[k] + z[k] * z[k];
    for (int k = 0; k < N; ++k) len[k] = std::sqrt(len[k]);
    const Vec3 a0 = a.axis[0], a1 = a.axis[1], a2 = a.axis[2];
    const Vec3 b0 = b.axis[0], b1 = b.axis[1], b2 = b.axis[2];
    const Vec3 ha = a.half, hb = b.half;
    for (int k = 0; k < N; ++k) {
      // A lane that is no axis divides by one; its readers skip it.
      const float l = len[k] < 1e-5f ? 1.0f : len[k];
      const float nx = x[k] / l, ny = y[k] / l, nz = z[k] / l;
      float ra = 0, rb = 0;
      ra += std::fabs(a0.x * nx + a0.y * ny + a0.z * nz) * ha.x;
      rb += std::fabs(b0.x * nx + b0.y * ny + b0.z * nz) * hb.x;
      ra += std::fabs(a1.x * nx + a1.y * ny + a1.z * nz) * ha.y;
      rb += std::fabs(b1.x * nx + b1.y * ny + b1.z * nz) * hb.y;
      ra += std::fabs(a2.x * nx + a2.y * ny + a2.z * nz) * ha.z;
      rb += std::fabs(b2.x * nx + b2.y * ny + b2.z * nz) * hb.z;
      const float s = d.x * nx + d.y * ny + d.z * nz;
      overlap[k] = ra + rb + margin - std::fabs(s);
      side[k] = s;
      x[k] = nx;
      y[k] = ny;
      z[k] = nz;
    }
  }
  // Whether some axis of the batch separates the boxes (all lanes at once).
  bool apart() const {
    int found = 0;
    for (int k = 0; k < N; ++k) found |= valid(k) & (overlap[k] <= 0);
    return found != 0;
  }
};

Axes<kBatch> firstAxes(const WorldShape& a, const WorldShape& b, float margin) {
  Axes<kBatch> axes;
  auto put = [&](int k, Vec3 v) {
    axes.x[k] = v.x;
    axes.y[k] = v.y;
    axes.z[k] = v.z;
  };
  for (int i = 0; i < 3; ++i) {
    put(2 * i, a.axis[i]);
    put(2 * i + 1, b.axis[i]);
  }
  put(kFaces, cross(a.axis[0], b.axis[0]));
  put(kFaces + 1, cross(a.axis[0], b.axis[1]));
  axes.measure(a, b, margin);
  return axes;
}

Axes<kBatch> laterAxes(const WorldShape& a, const WorldShape& b, float margin) {
  alignas(32) float px[kBatch] = {}, py[kBatch] = {}, pz[kBatch] = {};
  alignas(32) float qx[kBatch] = {}, qy[kBatch] = {}, qz[kBatch] = {};
  for (int n = 2; n < 9; ++n) {  // cross n is a's axis n / 3 by b's axis n % 3
    const Vec3 p = a.axis[n / 3], q = b.axis[n % 3];
    px[n - 2] = p.x;
    py[n - 2] = p.y;
    pz[n - 2] = p.z;
    qx[n - 2] = q.x;
    qy[n - 2] = q.y;
    qz[n - 2] = q.z;
  }
  Axes<kBatch> axes;
  for (int k = 0; k < kBatch; ++k) {
    axes.x[k] = py[k] * qz[k] - pz[k] * qy[k];
    axes.y[k] = pz[k] * qx[k] - px[k] * qz[k];
    axes.z[k] = px[k] * qy[k] - py[k] * qx[k];
  }
  axes.measure(a, b, margin);
  return axes;
}

bool boxesMeet(const WorldShape& a, const WorldShape& b, float margin) {
  return !firstAxes(a, b, margin).apart() && !laterAxes(a, b, margin).apart();
}

bool boxBox(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
  float best = 1e30f;
  Vec3 bestAxis{0, 1, 0};
  // Lanes from..to of a batch in order: false at the first axis that separates the boxes.
  auto pick = [&](const Axes<kBatch>& axes, int from, int to, float bias) {
    for (int k = from; k < to; ++k) {
      if (!axes.valid(k)) continue;
      const float overlap = axes.overlap[k];
      if (overlap <= 0) return false;
      // Face axes are preferred over edge axes of nearly the same depth, for steady normals.
      if (overlap * bias < best) {
        best = overlap * bias;
        const Vec3 axis{axes.x[k], axes.y[k], axes.z[k]};
        bestAxis = axes.side[k] < 0 ? -axis : axis;
        out.depth = overlap;
      }
    }
    return true;
  };
  const Axes<kBatch> first = firstAxes(a, b, margin);
  if (!pick(first, 0, kFaces, 1) || !pick(first, kFaces, kBatch, 1.05f)) return false;
  if (!pick(laterAxes(a, b, margin), 0, kLaterCrosses, 1.05f)) return false;
  out.normal = bestAxis;
  // The point of b nearest to a's centre.
  const Vec3 d = a.center - b.center;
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
  Vec3 position, scale;
  Quat r;
  o.readWorldPose(position, r, scale);
  s = WorldShape{};
  s.kind = c.shape();
  // The centre is the object's transformPoint of it, to the bit.
  const Vec3 local = mul(scale, c.center);
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  if (s.kind == ShapeKind::Sphere) {
    s.center = position + r.rotate(local);
    float radius = static_cast<const SphereCollider&>(c).radius;
    s.radius = std::max(0.0f, radius) * std::max({scale.x, scale.y, scale.z});
    Vec3 e{s.radius, s.radius, s.radius};
    s.lo = s.center - e;
    s.hi = s.center + e;
    return;
  }
  // A box turns its centre offset and its three axes by one rotation: four lanes of the same
  // sums as Quat::rotate, so they vectorize.
  alignas(16) float vx[4] = {local.x, 1, 0, 0}, vy[4] = {local.y, 0, 1, 0},
                    vz[4] = {local.z, 0, 0, 1}, rx[4], ry[4], rz[4];
  for (int k = 0; k < 4; ++k) {
    const float tx = (r.y * vz[k] - r.z * vy[k]) * 2.0f;
    const float ty = (r.z * vx[k] - r.x * vz[k]) * 2.0f;
    const float tz = (r.x * vy[k] - r.y * vx[k]) * 2.0f;
    rx[k] = vx[k] + tx * r.w + (r.y * tz - r.z * ty);
    ry[k] = vy[k] + ty * r.w + (r.z * tx - r.x * tz);
    rz[k] = vz[k] + tz * r.w + (r.x * ty - r.y * tx);
  }
  s.center = position + Vec3{rx[0], ry[0], rz[0]};
  for (int i = 0; i < 3; ++i) s.axis[i] = {rx[i + 1], ry[i + 1], rz[i + 1]};
  Vec3 size = static_cast<const BoxCollider&>(c).size;
  s.half = {std::fabs(size.x) * scale.x * 0.5f, std::fabs(size.y) * scale.y * 0.5f,
            std::fabs(size.z) * scale.z * 0.5f};
  Vec3 e;
  for (int i = 0; i < 3; ++i) {
    float h = comp(s.half, i);
    e += Vec3{std::fabs(s.axis[i].x), std::fabs(s.axis[i].y), std::fabs(s.axis[i].z)} * h;
  }
  s.lo = s.center - e;
  s.hi = s.center + e;
}

bool shapesMeet(const WorldShape& a, const WorldShape& b, float margin) {
  if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return boxesMeet(a, b, margin);
  ContactPoint unused;
  return shapeContact(a, b, margin, unused);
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

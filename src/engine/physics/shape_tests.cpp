#include "engine/physics/shape_tests.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/same_bits.h"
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

// Separating axes, four to a vector, each axis in a lane of its own: first the six face axes
// and two edge crosses, then the other seven crosses, so that most boxes that do not meet are
// told apart by the first batch. A lane does exactly the sums of a one-axis test, and the axes
// are then read in the order they were always tried (faces, then the crosses), so the contact
// is the one a test axis by axis gives.
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

// The bits of one as the other (the browser's library has no std::bit_cast).
template <class To, class From>
To bitsAs(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

F4 splat(float v) { return F4{v, v, v, v}; }
constexpr int32_t kNoSign = 0x7fffffff;
F4 absOf(F4 v) {
  return bitsAs<F4>(bitsAs<I4>(v) & I4{kNoSign, kNoSign, kNoSign, kNoSign});
}
// Where the mask is set, a; elsewhere b.
F4 pick(I4 mask, F4 a, F4 b) {
  return bitsAs<F4>((mask & bitsAs<I4>(a)) | (~mask & bitsAs<I4>(b)));
}
F4 sqrtOf(F4 v) {
#if defined(__SSE__)
  return bitsAs<F4>(_mm_sqrt_ps(bitsAs<__m128>(v)));
#else
  return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

constexpr int kGroups = 4;        // of four lanes: faces a0 b0 a1 b1 | a2 b2 x x | x x x x | x x x -
constexpr int kFirstGroups = 2;   // the first batch: the faces and two crosses
constexpr int kFaces = 6;
constexpr int kLanes = 15;        // 6 faces and 9 crosses; the last lane is empty

// Both boxes, each number in all four lanes, for measuring along four axes at once.
struct Pair {
  F4 a[3][3], b[3][3];  // [axis][x, y, z]
  F4 ha[3], hb[3], d[3], margin;
  Pair(const WorldShape& sa, const WorldShape& sb, float m) {
    const Vec3 dv = sa.center - sb.center;
    for (int i = 0; i < 3; ++i) {
      a[i][0] = splat(sa.axis[i].x), a[i][1] = splat(sa.axis[i].y), a[i][2] = splat(sa.axis[i].z);
      b[i][0] = splat(sb.axis[i].x), b[i][1] = splat(sb.axis[i].y), b[i][2] = splat(sb.axis[i].z);
      ha[i] = splat(i == 0 ? sa.half.x : i == 1 ? sa.half.y : sa.half.z);
      hb[i] = splat(i == 0 ? sb.half.x : i == 1 ? sb.half.y : sb.half.z);
    }
    d[0] = splat(dv.x), d[1] = splat(dv.y), d[2] = splat(dv.z);
    margin = splat(m);
  }
};

struct Axes {
  alignas(16) float x[kGroups * 4] = {}, y[kGroups * 4] = {}, z[kGroups * 4] = {};
  alignas(16) float len[kGroups * 4], overlap[kGroups * 4], side[kGroups * 4];
  bool valid(int k) const { return !(len[k] < 1e-5f); }  // parallel edges give no axis

  void put(int k, Vec3 v) {
    x[k] = v.x;
    y[k] = v.y;
    z[k] = v.z;
  }
  // Normalises the axes of group g and measures both boxes along each.
  void measure(int g, const Pair& p) {
    const int at = 4 * g;
    F4 vx, vy, vz;
    std::memcpy(&vx, x + at, sizeof vx);
    std::memcpy(&vy, y + at, sizeof vy);
    std::memcpy(&vz, z + at, sizeof vz);
    const F4 l2 = vx * vx + vy * vy + vz * vz;
    const F4 l = sqrtOf(l2);
    // A lane that is no axis divides by one; its readers skip it.
    const F4 by = pick(l < splat(1e-5f), splat(1), l);
    const F4 nx = vx / by, ny = vy / by, nz = vz / by;
    F4 ra = splat(0), rb = splat(0);
    for (int i = 0; i < 3; ++i) {
      ra += absOf(p.a[i][0] * nx + p.a[i][1] * ny + p.a[i][2] * nz) * p.ha[i];
      rb += absOf(p.b[i][0] * nx + p.b[i][1] * ny + p.b[i][2] * nz) * p.hb[i];
    }
    const F4 s = p.d[0] * nx + p.d[1] * ny + p.d[2] * nz;
    const F4 o = ra + rb + p.margin - absOf(s);
    std::memcpy(len + at, &l, sizeof l);
    std::memcpy(overlap + at, &o, sizeof o);
    std::memcpy(side + at, &s, sizeof s);
    std::memcpy(x + at, &nx, sizeof nx);
    std::memcpy(y + at, &ny, sizeof ny);
    std::memcpy(z + at, &nz, sizeof nz);
  }
  // Whether some axis of lanes from..to separates the boxes.
  bool apart(int from, int to) const {
    bool found = false;
    for (int k = from; k < to; ++k) found |= valid(k) & (overlap[k] <= 0);
    return found;
  }

  // The first batch: the face axes of both boxes, then a0 x b0 and a0 x b1.
  void putFirst(const WorldShape& a, const WorldShape& b) {
    for (int i = 0; i < 3; ++i) {
      put(2 * i, a.axis[i]);
      put(2 * i + 1, b.axis[i]);
    }
    put(kFaces, cross(a.axis[0], b.axis[0]));
    put(kFaces + 1, cross(a.axis[0], b.axis[1]));
  }
  // The other crosses: n is a's axis n / 3 by b's axis n % 3.
  void putLater(const WorldShape& a, const WorldShape& b) {
    for (int n = 2; n < 9; ++n) put(kFaces + n, cross(a.axis[n / 3], b.axis[n % 3]));
  }
};

bool boxesMeet(const WorldShape& a, const WorldShape& b, float margin) {
  const Pair pair(a, b, margin);
  Axes axes;
  axes.putFirst(a, b);
  for (int g = 0; g < kFirstGroups; ++g) axes.measure(g, pair);
  if (axes.apart(0, 4 * kFirstGroups)) return false;
  axes.putLater(a, b);
  for (int g = kFirstGroups; g < kGroups; ++g) axes.measure(g, pair);
  return !axes.apart(4 * kFirstGroups, kLanes);
}

bool boxBox(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
  float best = 1e30f;
  Vec3 bestAxis{0, 1, 0};
  const Pair pair(a, b, margin);
  Axes axes;
  // Lanes from..to in order: false at the first axis that separates the boxes.
  auto take = [&](int from, int to, float bias) {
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
  axes.putFirst(a, b);
  for (int g = 0; g < kFirstGroups; ++g) axes.measure(g, pair);
  if (!take(0, kFaces, 1) || !take(kFaces, 4 * kFirstGroups, 1.05f)) return false;
  axes.putLater(a, b);
  for (int g = kFirstGroups; g < kGroups; ++g) axes.measure(g, pair);
  if (!take(4 * kFirstGroups, kLanes, 1.05f)) return false;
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
  ShapeTurn unkept;
  worldShape(c, s, unkept);
}

namespace {

// The parts of a world shape that its pose's turn and scale give.
void turnShape(ShapeTurn& t) {
  const Quat& r = t.key.rotation;
  // The centre is the object's transformPoint of it, to the bit.
  const Vec3 local = mul(t.key.scale, t.key.center);
  const Vec3 scale{std::fabs(t.key.scale.x), std::fabs(t.key.scale.y), std::fabs(t.key.scale.z)};
  if (t.kind == ShapeKind::Sphere) {
    t.offset = r.rotate(local);
    t.radius = std::max(0.0f, t.key.radius) * std::max({scale.x, scale.y, scale.z});
    t.extent = {t.radius, t.radius, t.radius};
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
  t.offset = {rx[0], ry[0], rz[0]};
  for (int i = 0; i < 3; ++i) t.axis[i] = {rx[i + 1], ry[i + 1], rz[i + 1]};
  const Vec3 size = t.key.size;
  t.half = {std::fabs(size.x) * scale.x * 0.5f, std::fabs(size.y) * scale.y * 0.5f,
            std::fabs(size.z) * scale.z * 0.5f};
  Vec3 e;
  for (int i = 0; i < 3; ++i) {
    float h = comp(t.half, i);
    e += Vec3{std::fabs(t.axis[i].x), std::fabs(t.axis[i].y), std::fabs(t.axis[i].z)} * h;
  }
  t.extent = e;
}

}  // namespace

void worldShape(const Collider& c, WorldShape& s, ShapeTurn& turn) {
  const SceneObject& o = c.object();
  ShapeTurn::Key key;
  Vec3 position;
  o.readWorldPose(position, key.rotation, key.scale);
  const ShapeKind kind = c.shape();
  key.center = c.center;
  if (kind == ShapeKind::Sphere)
    key.radius = static_cast<const SphereCollider&>(c).radius;
  else
    key.size = static_cast<const BoxCollider&>(c).size;
  if (!turn.made || turn.kind != kind || !sameBits(turn.key, key)) {
    turn.made = true;
    turn.kind = kind;
    turn.key = key;
    turnShape(turn);
  }
  s = WorldShape{};
  s.kind = kind;
  s.center = position + turn.offset;
  if (kind == ShapeKind::Sphere) {
    s.radius = turn.radius;
  } else {
    for (int i = 0; i < 3; ++i) s.axis[i] = turn.axis[i];
    s.half = turn.half;
  }
  s.lo = s.center - turn.extent;
  s.hi = s.center + turn.extent;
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

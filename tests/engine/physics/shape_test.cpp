/*
 * Checks the engine's box contacts and world shapes against slow models written out here,
 * comparing floats by bit pattern instead of within a tolerance. Seeded random pairs go through
 * shapeContact, shapesMeet and modelBoxBox, which must agree on hit or miss; the contact
 * shapeContact leaves is then held against the model's, even after a miss. World shapes are taken
 * from colliders on real scene objects and compared the same way with modelWorldShape. The order
 * of operations in the models matters, since float arithmetic can round differently when
 * regrouped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/shape_tests.h"

namespace gw {
namespace {

// The box test worked out axis by axis, the slow way: what the contact must be, to the bit,
// since recorded runs replay from it.
float comp(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// A separating axis test: one axis with a gap means the boxes are apart, otherwise the axis with
// the smallest weighted overlap gives normal and depth. On a miss the normal and point stay as
// they came in, but the depth may already have been written by an earlier axis.
bool modelBoxBox(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out) {
  Vec3 d = a.center - b.center;
  float best = 1e30f;
  Vec3 bestAxis{0, 1, 0};
  auto test = [&](Vec3 axis, float bias) {
    float len = axis.length();
    // Parallel edges have a cross product near zero, which gives no direction to test; passing it
    // over also avoids dividing by that length.
    if (len < 1e-5f) return true;
    axis = axis / len;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
      ra += std::fabs(dot(a.axis[i], axis)) * comp(a.half, i);
      rb += std::fabs(dot(b.axis[i], axis)) * comp(b.half, i);
    }
    float s = dot(d, axis);
    float overlap = ra + rb + margin - std::fabs(s);
    if (overlap <= 0) return false;
    // Edge axes carry a bias of 1.05, so a face wins near ties: against a face overlap of 1.00, an
    // edge overlap of 0.97 weighs 1.0185 and loses, while 0.95 weighs 0.9975 and wins. The strict
    // comparison keeps the earlier axis on equal weights, and the depth stored is the unweighted
    // overlap.
    if (overlap * bias < best) {
      best = overlap * bias;
      // d runs from b to a, so flipping on a negative s makes the normal point from b towards a.
      bestAxis = s < 0 ? -axis : axis;
      out.depth = overlap;
    }
    return true;
  };
  // The order, a's axis and then b's for each i, decides which one wins a tie and what depth is
  // left behind when a later axis shows a gap.
  for (int i = 0; i < 3; ++i)
    if (!test(a.axis[i], 1) || !test(b.axis[i], 1)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(cross(a.axis[i], b.axis[j]), 1.05f)) return false;
  out.normal = bestAxis;
  // The contact point is a's centre clamped into b: for an unturned b at the origin with half
  // sizes of 1 and a's centre at (3, 0.5, 0), it is (1, 0.5, 0).
  Vec3 p = b.center;
  for (int i = 0; i < 3; ++i) {
    float h = comp(b.half, i);
    p += b.axis[i] * std::clamp(dot(d, b.axis[i]), -h, h);
  }
  out.point = p;
  return true;
}

// Comparing bits tells -0 from 0, which == takes as equal, and lets a NaN match an identical one.
uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

::testing::AssertionResult sameBits(const ContactPoint& got, const ContactPoint& want) {
  const float g[] = {got.depth, got.normal.x, got.normal.y, got.normal.z,
                     got.point.x, got.point.y, got.point.z};
  const float w[] = {want.depth, want.normal.x, want.normal.y, want.normal.z,
                     want.point.x, want.point.y, want.point.z};
  for (int i = 0; i < 7; ++i)
    if (bits(g[i]) != bits(w[i]))
      return ::testing::AssertionFailure() << "value " << i << ": " << g[i] << " want " << w[i];
  return ::testing::AssertionSuccess();
}

// Leaves lo and hi unset; the model reads only centre, axes and half sizes.
WorldShape box(Vec3 center, Quat r, Vec3 half) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.axis[0] = r.right();
  s.axis[1] = r.up();
  s.axis[2] = r.forward();
  s.half = half;
  return s;
}

// Pairs as the game makes them: rocks of one row sharing a yaw, turned machines, boxes standing
// on one another with touching faces, flat and empty boxes, both margins the world uses.
TEST(Shapes, BoxesMeetExactlyAsTestedAxisByAxis) {
  std::mt19937 rng(20);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.05f, 3);
  auto rotation = [&](int kind) {
    switch (kind) {
      case 0:
        return Quat{};
      case 1:
        return Quat::euler(0, unit(rng) * 180, 0);
      case 2:
        return Quat::euler(90, 0, 0);
      default:
        return Quat{unit(rng), unit(rng), unit(rng), unit(rng)}.normalized();
    }
  };
  int met = 0, missed = 0, stopped = 0;
  for (int n = 0; n < 20000; ++n) {
    const int kind = n % 4;
    const Quat ra = rotation(kind);
    const Quat rb = n % 8 < 4 ? ra : rotation(kind);  // the same rotation, to the bit
    Vec3 ha{size(rng), size(rng), size(rng)}, hb{size(rng), size(rng), size(rng)};
    if (n % 50 == 0) ha.y = 0;  // a flat plate
    if (n % 97 == 0) hb = {};   // an empty box
    Vec3 ca{unit(rng) * 4, unit(rng) * 4, unit(rng) * 4};
    Vec3 cb = ca + Vec3{unit(rng), unit(rng), unit(rng)} * 5;
    // In case 60, unturned and with a margin of 0.01, the overlap along Y is about 0.01, the
    // margin alone; with no margin such a pair sits on the edge between hit and miss.
    if (n % 10 == 0) cb = ca + Vec3{0, ha.y + hb.y, 0};  // resting face on face
    const WorldShape a = box(ca, ra, ha), b = box(cb, rb, hb);
    const float margin = n % 3 == 0 ? 0.01f : 0;
    ContactPoint got, want;
    got.depth = want.depth = -7;  // what a miss leaves behind counts too
    const bool hit = shapeContact(a, b, margin, got);
    ASSERT_EQ(hit, modelBoxBox(a, b, margin, want)) << "case " << n;
    ASSERT_EQ(shapesMeet(a, b, margin), hit) << "case " << n;
    ASSERT_TRUE(sameBits(got, want)) << "case " << n;
    (hit ? met : missed)++;
    if (!hit && bits(want.depth) != bits(-7.0f)) ++stopped;
  }
  // The cases reach every path: contacts, misses, and misses found after a deeper axis.
  EXPECT_GT(met, 4000);
  EXPECT_GT(missed, 4000);
  EXPECT_GT(stopped, 100);
}

// A collider's world shape as its object's transform gives it, the slow way.
WorldShape modelWorldShape(const Collider& c) {
  const SceneObject& o = c.object();
  WorldShape s;
  s.kind = c.shape();
  s.center = o.transformPoint(c.center);
  Vec3 scale = o.lossyScale();
  // A mirrored parent gives a negative scale; the sizes need its magnitude.
  scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  if (s.kind == ShapeKind::Sphere) {
    float r = static_cast<const SphereCollider&>(c).radius;
    // A sphere stays round under uneven scale by taking the largest factor: radius 1 under (1, 2,
    // 3) becomes 3.
    s.radius = std::max(0.0f, r) * std::max({scale.x, scale.y, scale.z});
    Vec3 e{s.radius, s.radius, s.radius};
    s.lo = s.center - e;
    s.hi = s.center + e;
    return s;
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
    // Each axis adds its reach along X, Y and Z, so the bounds enclose the turned box: half sizes
    // of 1 at a yaw of 45 degrees reach about 1.414 along X and Z.
    e += Vec3{std::fabs(s.axis[i].x), std::fabs(s.axis[i].y), std::fabs(s.axis[i].z)} * h;
  }
  s.lo = s.center - e;
  s.hi = s.center + e;
  return s;
}

::testing::AssertionResult sameBits(const WorldShape& got, const WorldShape& want) {
  if (got.kind != want.kind) return ::testing::AssertionFailure() << "kind";
  const Vec3 g[] = {got.center, got.axis[0], got.axis[1], got.axis[2], got.half, got.lo, got.hi};
  const Vec3 w[] = {want.center, want.axis[0], want.axis[1], want.axis[2],
                    want.half, want.lo, want.hi};
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 3; ++j) {
      const float gv = j == 0 ? g[i].x : j == 1 ? g[i].y : g[i].z;
      const float wv = j == 0 ? w[i].x : j == 1 ? w[i].y : w[i].z;
      if (bits(gv) != bits(wv))
        return ::testing::AssertionFailure() << "vector " << i << "." << j << ": " << gv
                                             << " want " << wv;
    }
  if (bits(got.radius) != bits(want.radius)) return ::testing::AssertionFailure() << "radius";
  return ::testing::AssertionSuccess();
}

// Boxes and spheres three deep under turned, mirrored and scaled parents, with offset centres.
TEST(Shapes, WorldShapesAreTheTransformsOwn) {
  Engine engine;
  std::mt19937 rng(16);
  std::uniform_real_distribution<float> unit(-1, 1), scale(0.2f, 3);
  std::vector<Collider*> colliders;
  for (int n = 0; n < 300; ++n) {
    SceneObject* parent = nullptr;
    // n % 3 sets both depth and shape: 0 puts a sphere on a single object, 1 and 2 put a box at
    // the end of a chain of two or three.
    for (int depth = 0; depth <= n % 3; ++depth) {
      SceneObject* o = engine.createObject("O", parent);
      o->setLocalPosition({unit(rng) * 20, unit(rng) * 5, unit(rng) * 20});
      o->setLocalRotation(n % 4 == 0 ? Quat::euler(0, unit(rng) * 180, 0)
                                     : Quat{unit(rng), unit(rng), unit(rng), unit(rng)});
      Vec3 s{scale(rng), scale(rng), scale(rng)};
      if (n % 5 == 0) s.x = -s.x;  // mirrored
      if (n % 7 != 0) o->setLocalScale(s);
      parent = o;
    }
    Collider* c;
    if (n % 3 == 0) {
      auto* sphere = parent->addComponent<SphereCollider>();
      sphere->radius = scale(rng);
      c = sphere;
    } else {
      auto* box = parent->addComponent<BoxCollider>();
      box->size = {scale(rng), n % 11 == 0 ? 0 : scale(rng), scale(rng)};
      c = box;
    }
    c->center = {unit(rng), unit(rng), unit(rng)};
    colliders.push_back(c);
  }
  for (Collider* c : colliders) ASSERT_TRUE(sameBits(worldShape(*c), modelWorldShape(*c)));
}

}  // namespace
}  // namespace gw

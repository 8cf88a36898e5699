#pragma once
// World-space shapes of colliders and the overlap and contact tests between them (oriented
// boxes by separating axes, spheres by closest points).
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace gw {

struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center;
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half;         // box half extents along the axes
  float radius = 0;  // sphere
  Vec3 lo, hi;       // bounds

  void translate(Vec3 d) {
    center += d;
    lo += d;
    hi += d;
  }
  float lowestY() const;
};

// What a collider's world shape takes from its turn, scale and size, kept with them: a
// collider that only moved keeps it and adds its position (the same sums, so the same bits).
struct ShapeTurn {
  struct Key {
    Quat rotation;
    Vec3 scale, center, size;
    float radius = 0;
  };
  Key key;
  ShapeKind kind = ShapeKind::Box;
  bool made = false;
  Vec3 offset;  // the centre from the object's origin, turned and scaled
  Vec3 axis[3];
  Vec3 half;
  float radius = 0;
  Vec3 extent;  // half the bounds
};

WorldShape worldShape(const Collider& c);
// The same into out, for a caller keeping it (no copy of the whole shape).
void worldShape(const Collider& c, WorldShape& out);
// The same, made again from what turn keeps while the turn, scale and size stand.
void worldShape(const Collider& c, WorldShape& out, ShapeTurn& turn);

struct ContactPoint {
  Vec3 normal;      // from b towards a
  float depth = 0;  // how far a must move along normal to separate (plus the margin)
  Vec3 point;
};

inline bool boundsOverlap(const WorldShape& a, const WorldShape& b, float margin) {
  return a.lo.x <= b.hi.x + margin && b.lo.x <= a.hi.x + margin && a.lo.y <= b.hi.y + margin &&
         b.lo.y <= a.hi.y + margin && a.lo.z <= b.hi.z + margin && b.lo.z <= a.hi.z + margin;
}

// True when the shapes, each grown by margin / 2, overlap; fills the contact.
bool shapeContact(const WorldShape& a, const WorldShape& b, float margin, ContactPoint& out);
// shapeContact's answer alone, for a caller that needs no contact.
bool shapesMeet(const WorldShape& a, const WorldShape& b, float margin);

}  // namespace gw

#include "engine/physics/physics_cast.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_tests.h"

namespace gw {
namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Ray against a box grown by r, in the box's own axes (slabs). Returns the entry distance;
// nothing when the ray misses or starts inside.
std::optional<CastHit> sweepBox(const WorldShape& s, Vec3 o, Vec3 d, float r) {
  Vec3 rel = o - s.center;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  const float half[3] = {s.half.x + r, s.half.y + r, s.half.z + r};
  for (int a = 0; a < 3; ++a) {
    float p = dot(rel, s.axis[a]);
    float v = dot(d, s.axis[a]);
    if (std::fabs(v) < 1e-8f) {
      if (std::fabs(p) > half[a]) return std::nullopt;
      continue;
    }
    float t0 = (-half[a] - p) / v, t1 = (half[a] - p) / v;
    float sign = -1;  // entering through the face on the negative side
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = a;
      enterSign = sign;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  if (enterAxis < 0 || enter < 0) return std::nullopt;  // parallel inside, or starts inside
  CastHit h;
  h.distance = enter;
  h.point = o + d * enter;
  h.normal = s.axis[enterAxis] * enterSign;
  return h;
}

std::optional<CastHit> sweepSphere(const WorldShape& s, Vec3 o, Vec3 d, float r) {
  const float R = s.radius + r;
  Vec3 m = o - s.center;
  float c = dot(m, m) - R * R;
  if (c <= 0) return std::nullopt;  // starts inside
  float b = dot(m, d);
  if (b > 0) return std::nullopt;  // moving away
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  CastHit h;
  h.distance = -b - std::sqrt(disc);
  h.point = o + d * h.distance;
  h.normal = (h.point - s.center).normalized();
  return h;
}

}  // namespace

std::optional<CastHit> castSphere(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                                  float radius) {
  if (!finite(origin) || !finite(direction) || !std::isfinite(maxDistance) ||
      !std::isfinite(radius) || maxDistance < 0 || radius < 0 || direction.lengthSq() < 1e-12f)
    return std::nullopt;
  PhysicsWorld* world = PhysicsWorld::of(engine);
  if (!world) return std::nullopt;
  const Vec3 d = direction.normalized();
  std::optional<CastHit> best;
  auto consider = [&](std::optional<CastHit> h, const Collider* c) {
    if (!h || h->distance > maxDistance || (best && best->distance <= h->distance)) return;
    h->collider = c;
    best = h;
  };
  // The sweep's bounds, to skip shapes far from it cheaply.
  const Vec3 end = origin + d * maxDistance;
  const Vec3 lo{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius,
                std::min(origin.z, end.z) - radius};
  const Vec3 hi{std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius,
                std::max(origin.z, end.z) + radius};
  auto sweep = [&](const Collider& c, const WorldShape& s) {
    consider(s.kind == ShapeKind::Box ? sweepBox(s, origin, d, radius)
                                      : sweepSphere(s, origin, d, radius),
             &c);
  };
  // The world's grid holds the still solids with their shapes as of the last step: only those
  // near the sweep are looked at, where a walk of every collider costs more than a frame.
  world->forEachStillSolid(lo, hi, sweep);
  // The ground: an endless plane under everything.
  if (world->settings().ground && d.y < 0) {
    const float top = world->settings().groundHeight + radius;
    if (origin.y > top) {
      CastHit h;
      h.distance = (top - origin.y) / d.y;
      h.point = origin + d * h.distance;
      h.normal = {0, 1, 0};
      consider(h, nullptr);
    }
  }
  return best;
}

std::optional<CastHit> SphereCastMemo::cast(Engine& engine, Vec3 origin, Vec3 direction,
                                             float maxDistance, float radius) {
  PhysicsWorld* world = PhysicsWorld::of(engine);
  if (!world) return std::nullopt;
  const PhysicsSettings& set = world->settings();
  const Key key{world,       world->stillSolidsVersion(), origin, direction, maxDistance, radius,
                set.groundHeight, set.ground ? 1u : 0u};
  return kept_.get(key, [&] { return castSphere(engine, origin, direction, maxDistance, radius); });
}

}  // namespace gw

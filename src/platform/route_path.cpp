/*
 * Treats a list of ground points as a line measured by distance from its start. The constructor
 * stores the running length at each point; nearest() turns a position into such a distance and
 * pointAt() turns a distance back into a position. A Vec2 here holds world x and z, and headings
 * are degrees with 0 along +z and 90 along +x.
 */
#include "platform/route_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"

namespace gw {
namespace {
float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

RoutePath::RoutePath(std::vector<Vec2> points) : points_(std::move(points)) {
  cumulative_.reserve(points_.size());
  // Points (0, 0), (0, 10) and (5, 10) give running lengths 0, 10 and 15.
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total_ += len(points_[i] - points_[i - 1]);
    cumulative_.push_back(total_);
  }
}

RoutePath RoutePath::ofChildren(const SceneObject& route) {
  std::vector<Vec2> pts;
  for (const SceneObject* wp : route.children()) {
    Vec3 p = wp->position();
    pts.push_back({p.x, p.z});
  }
  return RoutePath(std::move(pts));
}

RoutePath::Spot RoutePath::nearest(Vec2 p, std::size_t fromLeg) const {
  Spot best;
  best.distance = -1;
  if (points_.empty()) return best;
  if (points_.size() == 1) return {0, 0, points_[0], len(p - points_[0])};
  // Legs before fromLeg are not searched, so a caller passing its progress is not thrown back
  // where the route passes close to itself. The early returns above keep size() - 2 from wrapping.
  for (std::size_t i = std::min(fromLeg, points_.size() - 2); i + 1 < points_.size(); ++i) {
    Vec2 a = points_[i], ab = points_[i + 1] - a;
    float l2 = ab.x * ab.x + ab.y * ab.y;
    // The share of the leg at which p projects onto it, held to its ends; two equal points give a
    // leg of no length, taken at its start.
    float t = l2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / l2, 0.0f, 1.0f) : 0;
    Vec2 q = a + ab * t;
    float d = len(p - q);
    // Ties go to the later leg: at a corner the machine is already on its way out.
    if (best.distance < 0 || d <= best.distance)
      best = {i, cumulative_[i] + t * std::sqrt(l2), q, d};
  }
  return best;
}

Vec2 RoutePath::pointAt(float along) const {
  if (points_.empty()) return {};
  if (along <= 0 || points_.size() == 1) return points_.front();
  for (std::size_t i = 1; i < points_.size(); ++i) {
    if (along <= cumulative_[i]) {
      float seg = cumulative_[i] - cumulative_[i - 1];
      float t = seg > 0 ? (along - cumulative_[i - 1]) / seg : 1;
      return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
    }
  }
  return points_.back();
}

float RoutePath::legHeading(std::size_t i) const {
  if (i + 1 >= points_.size()) return 0;
  return headingOf(points_[i + 1] - points_[i]);
}

float headingDelta(float from, float to) {
  // Brings the turn into (-180, 180], the short way round: from 350 to 10 is -340, which becomes
  // 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

float headingOf(Vec2 d) { return std::atan2(d.x, d.y) * kRadToDeg; }

}  // namespace gw

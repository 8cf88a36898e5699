#pragma once
// A route on the ground: a polyline of (x, z) points, start to end. Answers where a point on
// the ground is along it and what lies further on, for the route arrow, the mini-map and the
// scripted driver.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace gw {

class SceneObject;

class RoutePath {
 public:
  RoutePath() = default;
  explicit RoutePath(std::vector<Vec2> points);
  // The world positions of a route object's children, in order (x, z).
  static RoutePath ofChildren(const SceneObject& route);

  const std::vector<Vec2>& points() const { return points_; }
  bool usable() const { return points_.size() >= 2; }
  float length() const { return total_; }

  // The point of the route nearest to p: its leg, how far along the route it lies and how far
  // from p. Legs before `fromLeg` are not looked at.
  struct Spot {
    std::size_t leg = 0;
    float along = 0;
    Vec2 point;
    float distance = 0;
  };
  Spot nearest(Vec2 p, std::size_t fromLeg = 0) const;
  // The point `along` units from the start (clamped to the route).
  Vec2 pointAt(float along) const;
  // Distance from the start to point i.
  float alongAt(std::size_t i) const { return cumulative_.at(i); }
  // Heading of leg i in degrees (0 = +z, 90 = +x), as the machines' yaw.
  float legHeading(std::size_t i) const;

 private:
  std::vector<Vec2> points_;
  std::vector<float> cumulative_;
  float total_ = 0;
};

// Degrees from `from` to `to`, wrapped into (-180, 180].
float headingDelta(float from, float to);
// Heading of the direction d (x, z) in degrees, 0 = +z.
float headingOf(Vec2 d);

}  // namespace gw

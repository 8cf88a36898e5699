#include "platform/route_driver.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {
constexpr float kBrake = 7;        // deceleration planned for, well under the machines' own
constexpr float kSteerFull = 20;   // degrees off the aim point that take the full wheel
constexpr float kMinSpeed = 3;     // never planned slower: below it the machines hardly turn
constexpr float kCornerRadius = 6; // turning circle for a corner of one radian
}  // namespace

RouteDriver::RouteDriver(RoutePath route, float topSpeed, float turnRate)
    : route_(std::move(route)), top_(std::max(1.0f, topSpeed)), turnRate_(std::max(1.0f, turnRate)) {
  // The corners and their speeds depend on the route alone: worked out once, not every frame.
  const auto& pts = route_.points();
  for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
    float turn = std::fabs(headingDelta(route_.legHeading(i - 1), route_.legHeading(i)));
    if (turn < 5) continue;
    // The turning circle is speed / turn rate; the sharper the corner, the smaller the circle
    // that keeps the machine inside the road while it turns.
    float v = std::clamp(turnRate_ * kDegToRad * kCornerRadius / (turn * kDegToRad), kMinSpeed, top_);
    corners_.push_back({route_.alongAt(i), v});
  }
}

// The speed allowed at the route point at `along`: full on a straight, slower the sharper
// the corner, so the turning circle (speed / turn rate) fits the corner.
float RouteDriver::cornerSpeed(float along) const {
  float allowed = top_;
  for (const Corner& c : corners_) {
    float ahead = c.along - along;
    if (ahead < 0) continue;
    // Braking distance from here to the corner.
    allowed = std::min(allowed, std::sqrt(c.speed * c.speed + 2 * kBrake * ahead));
  }
  return allowed;
}

RouteDriver::Command RouteDriver::step(const Pose& pose) {
  Command c;
  if (!route_.usable()) {
    c.arrived = true;
    return c;
  }
  const auto& pts = route_.points();
  RoutePath::Spot at = route_.nearest(pose.position, leg_);
  leg_ = std::max(leg_, at.leg);
  Vec2 last = pts.back();
  Vec2 toLast = last - pose.position;
  float remaining = route_.length() - at.along;
  if (std::sqrt(toLast.x * toLast.x + toLast.y * toLast.y) <= kReach ||
      (leg_ + 2 == pts.size() && remaining <= 0.01f)) {
    c.arrived = true;
    return c;
  }
  // Aim further ahead at speed; past the end, aim through the last point along the last leg.
  float look = 3.5f + 0.45f * std::fabs(pose.speed);
  float aimAlong = at.along + look;
  Vec2 aim;
  if (aimAlong <= route_.length()) {
    aim = route_.pointAt(aimAlong);
  } else {
    float h = route_.legHeading(pts.size() - 2) * kDegToRad;
    float over = aimAlong - route_.length();
    aim = last + Vec2{std::sin(h), std::cos(h)} * over;
  }
  Vec2 d = aim - pose.position;
  float err = headingDelta(pose.yaw, headingOf(d));
  c.steer = std::clamp(err / kSteerFull, -1.0f, 1.0f);

  float want = std::min(cornerSpeed(at.along), top_);
  // Facing away from the route: slow down until the machine has turned towards it.
  want = std::min(want, std::max(kMinSpeed, top_ * (1 - std::fabs(err) / 90)));
  if (pose.speed > want + 0.5f)
    c.throttle = -std::clamp((pose.speed - want) / 3, 0.2f, 1.0f);
  else if (pose.speed < want - 0.5f)
    c.throttle = 1;
  else
    c.throttle = std::clamp(want / top_, 0.2f, 1.0f);
  return c;
}

}  // namespace gw

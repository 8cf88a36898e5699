#pragma once
// Drives a machine along a route, closed-loop on its pose: each frame it reads where the
// machine is, which way it faces and how fast it goes, and answers the pedal and the wheel.
// It aims at a point a little further along the route (further at speed), slows before sharp
// corners and where it faces away from the route, and says when the last point is reached.
// Used by scripted runs; the same inputs a player gives, through the shared driving input.
#include <vector>

#include "platform/route_path.h"

namespace gw {

class RouteDriver {
 public:
  struct Pose {
    Vec2 position;  // x, z
    float yaw = 0;  // degrees, 0 = +z
    float speed = 0;  // signed, along the machine's heading
  };
  struct Command {
    float throttle = 0;
    float steer = 0;
    bool arrived = false;
  };

  // `topSpeed`: the machine's own top speed; `turnRate`: its degrees per second at full steer.
  RouteDriver(RoutePath route, float topSpeed, float turnRate);

  Command step(const Pose& pose);

  // The next route point still ahead (1 .. points - 1), for messages.
  std::size_t nextPoint() const { return leg_ + 1; }
  const RoutePath& route() const { return route_; }

  static constexpr float kReach = 2.5f;  // the last point counts as reached this close

 private:
  float cornerSpeed(float along) const;

  struct Corner {
    float along;  // distance from the start
    float speed;  // the most the corner allows
  };
  RoutePath route_;
  std::vector<Corner> corners_;
  float top_, turnRate_;
  std::size_t leg_ = 0;
};

}  // namespace gw

// The yaw alone must be the yaw of the full euler angles to the bit: scripted drives steer on
// it, and their state digests are compared build against build.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"

namespace gw {
namespace {

std::vector<Quat> rotations() {
  std::vector<Quat> qs;
  // A grid of turns, with the pitch at and next to straight up and down (the gimbal branch).
  for (float pitch : {-90.0f, -89.999f, -89.5f, -45.0f, 0.0f, 12.5f, 89.5f, 89.999f, 90.0f})
    for (float yaw : {0.0f, 1e-4f, 37.0f, 90.0f, 179.999f, 180.0f, 270.0f, 359.9999f})
      for (float roll : {0.0f, -30.0f, 90.0f}) qs.push_back(Quat::euler(pitch, yaw, roll));
  // And arbitrary ones, not of unit length (the angles normalise first).
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> part(-2.0f, 2.0f);
  for (int i = 0; i < 2000; ++i) qs.push_back({part(rng), part(rng), part(rng), part(rng)});
  qs.push_back({0, 0, 0, -1});
  return qs;
}

TEST(QuatYaw, IsTheYawOfTheEulerAnglesToTheBit) {
  for (const Quat& q : rotations()) {
    const float full = q.eulerAngles().y, alone = q.yawDegrees();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(alone), std::bit_cast<std::uint32_t>(full))
        << "q = (" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << "): " << alone
        << " against " << full;
  }
}

}  // namespace
}  // namespace gw

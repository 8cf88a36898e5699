/*
 * Checks the static input state that controls write and game code reads: axes are limited to -1 to
 * 1, while actions run a bound callback and report whether there was one.
 */
#include "engine/core/player_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/class_state.h"

namespace gw {
namespace {

TEST(PlayerInput, AxesClampAndActionsRunWhatIsBound) {
  resetClassState();
  EXPECT_EQ(PlayerInput::axis("Throttle"), 0) << "never set";
  // NaN fails every comparison with a bound, so it has to read as 0 explicitly.
  const struct { float set, read; } cases[] = {{0.25f, 0.25f}, {3, 1}, {-7, -1}, {NAN, 0}};
  for (const auto& c : cases) {
    PlayerInput::setAxis("Throttle", c.set);
    EXPECT_EQ(PlayerInput::axis("Throttle"), c.read) << c.set;
  }
  PlayerInput::setAxis("Steer", -0.5f);
  PlayerInput::releaseAxes();
  EXPECT_EQ(PlayerInput::axis("Steer"), 0);

  int a = 0, b = 0;
  EXPECT_FALSE(PlayerInput::triggerAction("Honk")) << "nothing bound";
  PlayerInput::bindAction("Honk", [&] { ++a; });
  PlayerInput::bindAction("Honk", [&] { ++b; });  // replaces
  EXPECT_TRUE(PlayerInput::triggerAction("Honk"));
  resetClassState();
  EXPECT_TRUE(PlayerInput::triggerAction("Honk")) << "bindings are wiring, not run state";
  EXPECT_EQ(a, 0);
  // Two triggers, one on each side of the reset, both ran the replacement.
  EXPECT_EQ(b, 2);
  PlayerInput::unbindAction("Honk");
  EXPECT_FALSE(PlayerInput::triggerAction("Honk"));
}

}  // namespace
}  // namespace gw

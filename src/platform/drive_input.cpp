/*
 * Merges the player's axes, scripted values and held buttons into one throttle and one steer value
 * when asked, taking the strongest rather than a sum.
 */
#include "platform/drive_input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/player_input.h"

namespace gw {
namespace {

struct Held {
  uint64_t source;
  DriveAxis axis;
  float value;
};

struct DriveState {
  float scriptThrottle = 0, scriptSteer = 0;
  std::vector<Held> held;
};

Shared<DriveState> state;

float clampAxis(float v) {
  // std::clamp would let NaN through, and strongest() never replaces a NaN in first place.
  if (std::isnan(v)) return 0;
  return std::clamp(v, -1.0f, 1.0f);
}

// Compares by size and keeps `a` on a tie: strongest(-1, 1) is -1, so opposite full presses don't
// cancel and the earlier one wins.
float strongest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float combined(DriveAxis axis) {
  const DriveState& s = state.get();
  float v = axis == DriveAxis::Throttle
                ? strongest(PlayerInput::axis(PlayerInput::kThrottle), s.scriptThrottle)
                : strongest(PlayerInput::axis(PlayerInput::kSteer), s.scriptSteer);
  for (const Held& h : s.held)
    if (h.axis == axis) v = strongest(v, h.value);
  return v;
}

}  // namespace

float DriveInput::throttle() { return combined(DriveAxis::Throttle); }
float DriveInput::steer() { return combined(DriveAxis::Steer); }

void DriveInput::setScripted(float throttle, float steer) {
  state->scriptThrottle = clampAxis(throttle);
  state->scriptSteer = clampAxis(steer);
}

void DriveInput::clearScripted() { setScripted(0, 0); }

void DriveInput::press(uint64_t source, DriveAxis axis, float value) {
  // Dropping the old entry first keeps each source to one value on one axis.
  release(source);
  state->held.push_back(Held{source, axis, clampAxis(value)});
}

void DriveInput::release(uint64_t source) {
  auto& h = state->held;
  h.erase(std::remove_if(h.begin(), h.end(), [&](const Held& x) { return x.source == source; }),
          h.end());
}

void DriveInput::releaseAll() {
  // Scripted values go as well as held ones.
  state.get() = DriveState{};
  PlayerInput::releaseAxes();
}

}  // namespace gw

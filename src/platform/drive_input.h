#pragma once
// The shared driving input: throttle and steering in [-1, 1], fed by the front end's
// "Throttle" and "Steer" axes (PlayerInput: keys in the window), the on-screen driving buttons
// and scripted runs. On each axis the strongest source wins, so a held button is not cancelled
// by an idle keyboard. Class-wide; main thread only.
#include <cstdint>

namespace gw {

enum class DriveAxis { Throttle, Steer };

class DriveInput {
 public:
  static float throttle();
  static float steer();

  static void setScripted(float throttle, float steer);
  static void clearScripted();
  // A held on-screen button: one value on one axis per source id until released.
  static void press(uint64_t source, DriveAxis axis, float value);
  static void release(uint64_t source);
  // Every source back to zero, the front end's axes too (scene changes, focus loss).
  static void releaseAll();
};

}  // namespace gw

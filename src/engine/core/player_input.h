#pragma once
// The player's device input by name. A front end (the desktop window, later the browser) holds
// axes and triggers actions; game and platform code read the axes and bind the actions, so
// neither side knows the other. Pointer presses on the UI go through the engine's input queue
// (Button, Slider), not through here. Class-wide; main thread only.
#include <functional>
#include <string>
#include <string_view>

namespace gw {

class PlayerInput {
 public:
  // The names the front ends use.
  static constexpr std::string_view kThrottle = "Throttle";  // forward +1, reverse -1
  static constexpr std::string_view kSteer = "Steer";        // right +1, left -1
  static constexpr std::string_view kCycleNetwork = "CycleNetwork";

  // Clamped to [-1, 1]; NaN reads 0. An axis never set reads 0.
  static void setAxis(std::string_view name, float value);
  static float axis(std::string_view name);
  // Every axis back to 0 (focus lost, the front end closing).
  static void releaseAxes();

  // One handler per action; a new binding replaces the old one. Bindings are wiring, made once
  // by the executable, so they survive the run reset that tests use.
  using Action = std::function<void()>;
  static void bindAction(std::string_view name, Action action);
  static void unbindAction(std::string_view name);
  // Runs the bound handler; false (logged) when nothing is bound.
  static bool triggerAction(std::string_view name);
};

}  // namespace gw

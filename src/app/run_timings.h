#pragma once
// --timings: where a headless run's wall time went, printed at its end. Speed work needs the
// split (start-up, loads, frames, the script's own work, the end) per run, not one total.
#include <chrono>
#include <string>

namespace gw {

class Engine;

class RunTimings {
 public:
  using Clock = std::chrono::steady_clock;

  RunTimings();  // the run's clock starts here
  // Times every scene load of `engine` (from its load hooks), in a frame or outside one.
  void watch(Engine& engine);
  void frameBegin();
  void frameEnd();
  // The run proper: the script's lines, or the frames run without one.
  void runBegin();
  void runEnd();
  // "timings: ..." with everything up to now; call once the run's services are gone.
  std::string summary() const;

 private:
  Clock::time_point start_, runStart_{}, runEnd_{}, frameStart_{}, loadStart_{};
  double cpuBeforeMainMs_ = 0;
  double framesMs_ = 0, loadsMs_ = 0, loadsInFrameMs_ = 0, firstLoadMs_ = 0, maxLoadMs_ = 0;
  long frames_ = 0, loads_ = 0;
};

}  // namespace gw

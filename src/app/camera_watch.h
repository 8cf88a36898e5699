#pragma once
// Counts, over a headless run, the frames in which the player drives a machine and whether the
// picture shows that machine's centre in the middle 60 % of a 16:9 screen (both ways). The
// figure tells whether the cameras keep the driven machine in view.
#include <cstdint>
#include <string>

namespace gw {

class Engine;

class CameraWatch {
 public:
  static constexpr float kAspect = 16.0f / 9.0f;
  static constexpr float kMargin = 0.2f;  // each side of the middle 60 %

  void frame(Engine& engine);

  int64_t drivingFrames() const { return driving_; }
  int64_t framedFrames() const { return framed_; }
  // "camera: the driven machine in the middle 60 % in 950 of 1000 driving frames (95.0 %)".
  std::string summary() const;

 private:
  int64_t driving_ = 0, framed_ = 0;
};

}  // namespace gw

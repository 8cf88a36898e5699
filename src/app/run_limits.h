#pragma once
// Bounds on how long a headless run may be asked to run, from flags and scripts alike: a
// number outside them is an error, not a run of no frames or of a billion.
namespace gw::run_limits {

inline constexpr double kMinFrameTime = 1e-4;  // seconds (10 kHz)
inline constexpr double kMaxFrameTime = 1.0;
inline constexpr double kMaxSeconds = 86400;  // a day of game time
inline constexpr long kMaxFrames = 10'000'000;

}  // namespace gw::run_limits

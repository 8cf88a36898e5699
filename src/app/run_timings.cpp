/*
 * Gathers time points from the engine's load hooks and the caller's begin and end calls, and
 * derives the report from them in summary(). A default time point means "not set", which is how a
 * run that never began and the time outside a frame are recognised. A load inside a frame counts
 * towards the load total and the frame total, so its time is also summed apart to be taken out
 * again.
 */
#include "app/run_timings.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"

namespace gw {
namespace {

double msBetween(RunTimings::Clock::time_point a, RunTimings::Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The process's CPU time so far: before main that is the dynamic loader and static set-up.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

// Wall time starts here; what came earlier is known as CPU time, and summary() adds the two for
// its total.
RunTimings::RunTimings() : start_(Clock::now()), cpuBeforeMainMs_(processCpuMs()) {}

void RunTimings::watch(Engine& engine) {
  // Both hooks capture `this`, so the object must stay at its address for as long as the engine
  // can load scenes.
  engine.onSceneLoad([this] { loadStart_ = Clock::now(); });
  engine.onSceneStarted([this](const std::string&) {
    const Clock::time_point now = Clock::now();
    const double ms = msBetween(loadStart_, now);
    if (loads_++ == 0) firstLoadMs_ = ms;
    maxLoadMs_ = std::max(maxLoadMs_, ms);
    loadsMs_ += ms;
    // frameEnd() clears frameStart_, so a set value means the load ran inside a frame.
    if (frameStart_ != Clock::time_point{}) loadsInFrameMs_ += ms;
  });
}

void RunTimings::frameBegin() { frameStart_ = Clock::now(); }

void RunTimings::frameEnd() {
  framesMs_ += msBetween(frameStart_, Clock::now());
  frameStart_ = {};
  ++frames_;
}

void RunTimings::runBegin() { runStart_ = Clock::now(); }
void RunTimings::runEnd() { runEnd_ = Clock::now(); }

std::string RunTimings::summary() const {
  const Clock::time_point now = Clock::now();
  const bool ran = runStart_ != Clock::time_point{};
  const Clock::time_point runFrom = ran ? runStart_ : now;
  // A run without an end lasts until now; one that never began is empty, and its time goes to
  // set-up.
  const Clock::time_point runTo = ran && runEnd_ != Clock::time_point{} ? runEnd_ : now;
  // Loads run inside frames; a frame's own cost leaves them out.
  const double frameOnlyMs = framesMs_ - loadsInFrameMs_;
  // With a run of 100 ms and frames of 80 ms, 30 ms of them loads, this gives 20 ms between frames
  // and 50 ms for the frames themselves.
  const double betweenMs = ran ? msBetween(runFrom, runTo) - framesMs_ : 0;
  const double otherLoadsMs = loadsMs_ - loadsInFrameMs_;  // at start-up, outside any frame
  char b[512];
  std::snprintf(b, sizeof b,
                "timings: %.1f ms in all; before main %.1f ms CPU; set-up %.1f ms; "
                "%ld loads %.1f ms (first %.2f, mean %.2f, max %.2f); "
                "%ld frames %.1f ms (%.2f us each); between frames %.1f ms; end %.1f ms",
                msBetween(start_, now) + cpuBeforeMainMs_, cpuBeforeMainMs_,
                msBetween(start_, runFrom) - otherLoadsMs, loads_, loadsMs_, firstLoadMs_,
                loads_ ? loadsMs_ / static_cast<double>(loads_) : 0.0, maxLoadMs_, frames_,
                frameOnlyMs, frames_ ? frameOnlyMs * 1e3 / static_cast<double>(frames_) : 0.0,
                betweenMs, msBetween(runTo, now));
  return b;
}

}  // namespace gw

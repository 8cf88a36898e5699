#include "app/app_main.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "app/ads_setup.h"
#include "app/camera_watch.h"
#include "app/game_audio.h"
#include "app/game_services.h"
#include "app/options.h"
#include "app/run_timings.h"
#include "app/script.h"
#include "app/state_digest.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/persist/prefs.h"
#include "platform/random.h"

namespace gw {
namespace {

// Captures every `every` seconds of game frames into dir/frame_NNNN.png, and one at the end.
class CaptureSchedule {
 public:
  CaptureSchedule(const FrontEnd& fe, const Options& o) : fe_(fe), dir_(o.captureDir) {
    if (dir_.empty()) return;
    if (!fe_.capture) {
      std::cerr << "groundworks: this build cannot capture frames (no GL front end); "
                   "running without captures\n";
      dir_.clear();
      return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
      std::cerr << "groundworks: cannot create capture directory " << dir_ << ": " << ec.message()
                << "; running without captures\n";
      dir_.clear();
    }
    // At least every frame: a period shorter than a frame means each one.
    everyFrames_ =
        o.captureEvery > 0 ? std::max(1L, static_cast<long>(o.captureEvery / o.dt + 0.5)) : 0;
  }
  void frame(Engine& e) {
    ++frames_;
    if (!dir_.empty() && everyFrames_ > 0 && frames_ % everyFrames_ == 0) shot(e);
  }
  void end(Engine& e) {
    if (!dir_.empty()) shot(e);
  }

 private:
  void shot(Engine& e) {
    char name[64];
    std::snprintf(name, sizeof name, "frame_%04d.png", index_++);
    if (!fe_.capture(e, dir_ / name)) {
      std::cerr << "groundworks: capture failed; running without captures\n";
      dir_.clear();
    }
  }
  const FrontEnd& fe_;
  std::filesystem::path dir_;
  long everyFrames_ = 0;
  long frames_ = 0;
  int index_ = 0;
};

// A headless run repeats exactly: the same script at the same frame time ends in the same state.
constexpr uint32_t kHeadlessSeed = 1;

int runHeadless(Engine& engine, const Options& o, const FrontEnd& fe, RunTimings* timings) {
  CaptureSchedule captures(fe, o);
  ScriptRunner runner(engine, o.dt);
  runner.timeFramesWith(timings);
  CameraWatch cameraWatch;
  runner.onFrame([&] {
    captures.frame(engine);
    if (o.cameraStats) cameraWatch.frame(engine);
  });
  int rc = 0;
  if (!o.script.empty()) {
    try {
      runner.load(o.script);
    } catch (const ScriptError& e) {
      std::cerr << e.what() << "\n";
      return 2;
    }
  }
  if (timings) timings->runBegin();
  if (!o.script.empty()) rc = runner.run();
  if (rc == 0) {
    // Without a script, or after it: run the given seconds (10 s when nothing says otherwise).
    double seconds = o.seconds ? *o.seconds : (o.script.empty() ? 10.0 : 0.0);
    for (long i = 0, n = static_cast<long>(seconds / o.dt + 0.5); i < n; ++i) {
      if (timings) timings->frameBegin();
      engine.step(o.dt);
      if (timings) timings->frameEnd();
      captures.frame(engine);
      if (o.cameraStats) cameraWatch.frame(engine);
      if (quitRequested()) break;
    }
  }
  if (timings) timings->runEnd();
  // The store's last write goes on while the digest is made and the run winds down.
  prefs().flushSoon();
  captures.end(engine);
  if (o.cameraStats) std::cerr << cameraWatch.summary() << "\n";
  StateDigest d = stateDigest(engine, prefs());
  std::cerr << "state digest: " << d.hex << " (" << d.objects << " objects, " << d.stored
            << " stored entries, scene '" << engine.sceneName() << "')\n";
  return rc;
}

// A headless run's engine at its end, left standing until the process exits (see play).
Engine* volatile leftToExit = nullptr;

int play(const Options& o, const FrontEnd& fe, RunTimings* timings) {
  std::string error;
  auto owned = std::make_unique<Engine>();
  Engine& engine = *owned;
  if (timings) timings->watch(engine);
  if (!o.contentRoot.empty()) engine.setContentRoot(o.contentRoot);
  if (o.headless) random::seed(kHeadlessSeed);
  GameServices services;
  if (!services.start(engine, o, error)) {
    std::cerr << "groundworks: " << error << "\n";
    return 2;
  }
  GameAudio audio(engine);
  if (!o.audioOut.empty() && !audio.writeTo(o.audioOut, error)) {
    std::cerr << "groundworks: " << error << "\n";
    return 2;
  }
  if (!setUpAds(engine, o, error)) {
    std::cerr << "groundworks: " << error << "\n";
    return 2;
  }
  bool scriptPicksScene = !o.script.empty() && !o.sceneGiven;
  if (!scriptPicksScene && !engine.loadNow(o.scene)) {
    std::cerr << "groundworks: cannot start scene '" << o.scene << "': " << engine.lastLoadError()
              << "\n";
    return 2;
  }
  int rc = -1;
  if (!o.headless && fe.runWindow) {
    rc = fe.runWindow(engine, o);
    if (rc < 0) std::cerr << "groundworks: no window could be opened; running headless instead\n";
  } else if (!o.headless) {
    std::cerr << "groundworks: this build has no window front end; running headless\n";
  }
  bool ranHeadless = false;
  if (rc < 0) {
    rc = runHeadless(engine, o, fe, timings);
    ranHeadless = true;
  }
  if (!audio.finish(error)) {
    std::cerr << "groundworks: the sound file is incomplete: " << error << "\n";
    if (rc == 0) rc = 2;
  }
  if (!services.finish(error)) {
    std::cerr << "groundworks: the store could not be saved: " << error << "\n";
    if (rc == 0) rc = 2;
  }
  // All the run keeps is written and waited for by now; taking the scene apart would only free
  // memory that the exit hands back anyway (a run's costliest millisecond or two after its
  // digest). Not with ads on: an ad on screen hears its close from the teardown.
  if (ranHeadless && !adsWanted(o)) leftToExit = owned.release();
  return rc;
}

}  // namespace

int appMain(int argc, char** argv, const FrontEnd& fe) {
  RunTimings timings;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = parseOptions(args, error);
  if (!parsed) {
    std::cerr << "groundworks: " << error << "\n" << usage();
    return 2;
  }
  Options o = *parsed;
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  log::setQuiet(o.quiet);
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  const int rc = play(o, fe, o.timings ? &timings : nullptr);
  // After the run's services are gone, so the end counts the store's last write.
  if (o.timings) std::cerr << timings.summary() << "\n";
  return rc;
}

}  // namespace gw

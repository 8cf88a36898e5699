#include "app/window_front_end.h"

#include <iostream>
#include <memory>

#include "app/capture.h"
#include "app/options.h"
#include "app/window_player.h"

namespace gw {

FrontEnd windowFrontEnd() {
  FrontEnd fe;
  fe.runWindow = [](Engine& engine, const Options& o) {
    WindowOptions w;
    w.screenshotDir = o.captureDir.empty() ? o.dataDir / "screenshots" : o.captureDir;
    w.script = o.script;
    w.scriptFrameTime = o.dt;
    w.seconds = o.seconds;
    w.sound = o.audioOut.empty();
    return runWindow(engine, w);
  };
  auto capture = std::make_shared<FrameCapture>();
  fe.capture = [capture](Engine& engine, const std::filesystem::path& png) {
    if (capture->capture(engine, png)) return true;
    std::cerr << "groundworks: " << capture->error() << "\n";
    return false;
  };
  return fe;
}

}  // namespace gw

extern "C" __attribute__((visibility("default"))) void gw_window_front_end(gw::FrontEnd* hooks) {
  *hooks = gw::windowFrontEnd();
}

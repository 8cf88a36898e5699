#include "app/window_player.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "app/game_audio.h"
#include "app/script.h"
#include "app/window_audio.h"
#include "app/window_script_words.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png_io.h"
#include "engine/render/render_target.h"
#include "engine/render/window_input.h"
#include "platform/adnet/primary_sdk.h"
#include "platform/device.h"
#include "platform/drive_input.h"

namespace gw {
namespace {

void* sdlProc(const char* name) { return SDL_GL_GetProcAddress(name); }

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  gl::Api api;

  ~GlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }

  // Desktop GL 3.3 core first, then GL ES 3.0.
  bool open(const WindowOptions& o, std::string& error) {
    struct Attempt {
      int profile, major, minor;
      gl::Flavor flavor;
    };
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, gl::Flavor::Desktop33},
                                {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, gl::Flavor::Es30}};
    for (const Attempt& a : attempts) {
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      window = SDL_CreateWindow(
          o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
      }
      context = SDL_GL_CreateContext(window);
      if (context && api.load(&sdlProc, a.flavor, error)) return true;
      if (!context) error = std::string("no OpenGL context: ") + SDL_GetError();
      if (context) SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      context = nullptr;
      window = nullptr;
    }
    return false;
  }
};

std::string stampName() {
  std::time_t t = std::time(nullptr);
  char buf[64];
  std::strftime(buf, sizeof buf, "screenshot_%Y%m%d_%H%M%S", std::localtime(&t));
  return buf;
}

class Session : public WindowSession {
 public:
  Session(Engine& engine, const WindowOptions& o, GlWindow& w)
      : engine_(engine), options_(o), window_(w), input_(engine) {}
  ~Session() override { endWindowScriptWords(*this); }

  bool start(std::string& error) {
    if (!renderer_.init(window_.api, error)) return false;
    if (options_.sound && GameAudio::current()) sound_.open(*GameAudio::current());
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    refreshSizes();
    return true;
  }

  // Handles pending events; false once the window is closed.
  bool pump() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        refreshSizes();
      // A minimised window is the desktop's app in the background.
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        adnet::AppStateNotifier::raise(adnet::AppState::Background);
        sound_.setPaused(true);
      }
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED) {
        adnet::AppStateNotifier::raise(adnet::AppState::Foreground);
        sound_.setPaused(false);
      }
      if (!input_.handle(e)) open_ = false;
    }
    return open_;
  }

  void present() override {
    window_.api.BindFramebuffer(GL_FRAMEBUFFER, 0);
    renderer_.render(engine_, drawableW_, drawableH_);
    if (input_.takeScreenshotRequest()) screenshot();
    SDL_GL_SwapWindow(window_.window);
  }

  int drawableWidth() const override { return drawableW_; }
  int drawableHeight() const override { return drawableH_; }
  float pointScaleX() const override { return windowW_ ? float(drawableW_) / windowW_ : 1; }
  float pointScaleY() const override { return windowH_ ? float(drawableH_) / windowH_ : 1; }
  Uint32 windowId() const override { return SDL_GetWindowID(window_.window); }
  Engine& engine() override { return engine_; }

  int runRealTime() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double played = 0;
    while (pump()) {
      auto now = Clock::now();
      double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      dt = std::clamp(dt, 1e-4, options_.maxFrameTime);
      engine_.step(dt);
      present();
      played += dt;
      if (Device::quitRequested()) break;
      if (options_.seconds && played >= *options_.seconds) break;
    }
    return 0;
  }

  int runScript() {
    ScriptRunner runner(engine_, options_.scriptFrameTime);
    addWindowScriptWords(*this);
    runner.onFrame([this] {
      pump();
      present();
    });
    try {
      runner.load(options_.script);
    } catch (const ScriptError& e) {
      std::cerr << e.what() << "\n";
      return 2;
    }
    return runner.run();
  }

 private:
  void refreshSizes() {
    SDL_GetWindowSize(window_.window, &windowW_, &windowH_);
    SDL_GL_GetDrawableSize(window_.window, &drawableW_, &drawableH_);
    input_.setSizes(windowW_, windowH_, drawableW_, drawableH_);
  }

  void screenshot() {
    std::error_code ec;
    std::filesystem::create_directories(options_.screenshotDir, ec);
    std::filesystem::path file = options_.screenshotDir / (stampName() + ".png");
    std::string error;
    Image8 img = readPixels(window_.api, drawableW_, drawableH_);
    if (ec || !writePng(img, file, error))
      logError("screenshot not saved: " +
               (ec ? options_.screenshotDir.string() + ": " + ec.message() : error));
    else
      logLine("screenshot saved: " + file.string());
  }

  Engine& engine_;
  const WindowOptions& options_;
  GlWindow& window_;
  WindowInput input_;
  FrameRenderer renderer_;
  WindowAudio sound_;
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
  bool open_ = true;
};

}  // namespace

// SDL may fall back to its invisible offscreen or dummy drivers where there is no display.
bool visibleDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}

int runWindow(Engine& engine, const WindowOptions& options) {
#if defined(__linux__)
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!w || !*w)) {
    std::cerr << "groundworks: no display (DISPLAY and WAYLAND_DISPLAY are not set)\n";
    return -1;
  }
  // Only X: do not let SDL probe for a Wayland session that is not there.
  if (!w || !*w) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "groundworks: no display (" << SDL_GetError() << ")\n";
    return -1;
  }
  if (!visibleDriver()) {
    std::cerr << "groundworks: no display (only SDL's invisible video driver is available)\n";
    SDL_Quit();
    return -1;
  }
  int rc = -1;
  {
    GlWindow w;
    std::string error;
    if (!w.open(options, error)) {
      std::cerr << "groundworks: " << error << "\n";
    } else {
      Session s(engine, options, w);
      if (!s.start(error))
        std::cerr << "groundworks: the renderer cannot start: " << error << "\n";
      else
        rc = options.script.empty() ? s.runRealTime() : s.runScript();
      DriveInput::releaseAll();
    }
  }
  SDL_Quit();
  return rc;
}

}  // namespace gw

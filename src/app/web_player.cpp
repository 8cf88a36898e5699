/*
 * Runs the game inside a page. start brings up the services, the WebGL2 context, the renderer and
 * the first scene, and only then hooks up the page's events and publishes the player. After that
 * each animation frame fits the canvas, steps the engine, draws, and lets the storage copy
 * finished writes. Hiding or closing the page goes through pageHidden, which does not wait for a
 * frame.
 */
#include "app/web_player.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "app/game_audio.h"
#include "app/game_services.h"
#include "app/options.h"
#include "app/web_audio.h"
#include "app/web_input.h"
#include "app/web_store_sync.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/persist/prefs.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl_api.h"
#include "platform/device.h"
#include "platform/drive_input.h"
#include "platform/process.h"

namespace gw {
namespace {

// Set as the last step of a successful start and cleared by the destructor, so it stays null after
// a failed one.
WebPlayer* g_player = nullptr;

void* webglProc(const char* name) { return emscripten_webgl_get_proc_address(name); }

// The browser's own way to open a page: a new tab, with no way back into this one.
bool openInBrowser(const SpawnRequest& r) {
  // Takes just the two-word form, the opener's name and its target; any other command is refused
  // before the page is touched.
  if (r.argv.size() != 2 || r.argv[0] != "xdg-open") return false;
  // clang-format off
  return EM_ASM_INT({
    var w = window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
    return w === null ? 0 : 1;
  }, r.argv[1].c_str()) != 0;
  // clang-format on
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  if (e->hidden) static_cast<WebPlayer*>(user)->pageHidden();
  return EM_FALSE;
}

const char* onBeforeUnload(int, const void*, void* user) {
  static_cast<WebPlayer*>(user)->pageHidden();
  return nullptr;  // no "leave this page?" question
}

}  // namespace

struct WebPlayer::Impl {
  // Declared first because audio and input are built with a reference to it; members are destroyed
  // in reverse, so it also outlives them.
  Engine engine;
  GameServices services;
  GameAudio audio{engine};
  WebInput input{engine};
  WebStoreSync storage;
  gl::Api api;
  FrameRenderer renderer;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  int drawableW = 0, drawableH = 0;
  double cssW = 0, cssH = 0;
  double last = 0;
  WebStats stats;
  double statsSince = 0, statsCost = 0;
  std::uint64_t statsFrames = 0;

  // Sizes the drawing buffer to the canvas's CSS size times the pixel ratio: 390 by 844 at ratio 3
  // gives 1170 by 2532, and never less than 1 pixel a side.
  void fitCanvas() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    double ratio = emscripten_get_device_pixel_ratio();
    int pw = std::max(1, int(std::lround(w * ratio)));
    int ph = std::max(1, int(std::lround(h * ratio)));
    // Setting the size clears the canvas, so it is skipped when nothing changed. The CSS size is
    // compared too: 400 at ratio 2 and 800 at ratio 1 both give 800 pixels, yet need different
    // touch scales.
    if (pw == drawableW && ph == drawableH && w == cssW && h == cssH) return;
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    drawableW = pw;
    drawableH = ph;
    cssW = w;
    cssH = h;
    input.setSizes(w, h, pw, ph);
  }
};

WebPlayer::WebPlayer() : impl_(std::make_unique<Impl>()) {}
WebPlayer::~WebPlayer() {
  if (g_player == this) g_player = nullptr;
  if (impl_->context) emscripten_webgl_destroy_context(impl_->context);
}

WebPlayer* webPlayer() { return g_player; }

bool WebPlayer::start(std::string& error) {
  Impl& m = *impl_;
  Options o;
  o.dataDir = kDataDir;
  m.engine.setContentRoot(kContentRoot);
  if (!m.services.start(m.engine, o, error)) return false;
  Device::setSpawner(openInBrowser);
  playThroughPage(m.audio);

  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  // The drawing buffer already has the device's pixel density; multisampling on top costs a
  // phone (and a software renderer) more than it shows.
  attrs.antialias = EM_FALSE;
  m.context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (m.context <= 0) {
    error = "this browser gives the page no WebGL2 context";
    return false;
  }
  // Loading the functions and setting up the renderer both work on the current context, so this
  // comes before them.
  emscripten_webgl_make_context_current(m.context);
  if (!m.api.load(&webglProc, gl::Flavor::Es30, error)) return false;
  if (!m.renderer.init(m.api, error)) return false;

  if (!m.engine.loadNow("Splash")) {
    error = "cannot start scene 'Splash': " + m.engine.lastLoadError();
    return false;
  }
  // Registered after the last step that can fail: the caller deletes the player when start returns
  // false, and no page event may then hold its address.
  m.input.attach(kCanvas);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
  emscripten_set_beforeunload_callback(this, onBeforeUnload);
  m.fitCanvas();
  // Taken after loading, so the first frame's time step does not include it.
  m.last = emscripten_get_now();
  m.statsSince = m.last;
  g_player = this;
  return true;
}

void WebPlayer::frame() {
  Impl& m = *impl_;
  double now = emscripten_get_now();
  // Real frame time, clamped so that a stall (a hidden tab) does not fling vehicles.
  double dt = std::clamp((now - m.last) / 1000.0, 1e-4, 0.1);
  // Keeps the real time, so what the clamp cut off is dropped: after a 5 s stall the game steps
  // 0.1 s and does not catch up later.
  m.last = now;
  // Before drawing, since a resize would wipe the finished picture.
  m.fitCanvas();
  m.engine.step(dt);
  m.api.BindFramebuffer(GL_FRAMEBUFFER, 0);
  m.renderer.render(m.engine, m.drawableW, m.drawableH);
  m.storage.poll(prefs());

  double end = emscripten_get_now();
  if (m.stats.frames++ == 0) {
    m.stats.firstFrameMs = end;
    logLine("web: first frame at " + std::to_string(int(end)) + " ms");
  }
  m.statsCost += end - now;
  ++m.statsFrames;
  // Closes a window of at least one second. 60 frames in 1000 ms that cost 240 ms together give
  // frameMs 4 and intervalMs about 16.7. statsFrames was just raised, so it is not zero here.
  if (end - m.statsSince >= 1000) {
    m.stats.frameMs = m.statsCost / double(m.statsFrames);
    m.stats.intervalMs = (end - m.statsSince) / double(m.statsFrames);
    m.statsSince = end;
    m.statsCost = 0;
    m.statsFrames = 0;
  }
}

// Animation frames stop in a hidden tab, so poll cannot be relied on to save. Closing a page may
// call this more than once; flush starts no copy while one is running.
void WebPlayer::pageHidden() {
  impl_->input.releaseAll();
  DriveInput::releaseAll();
  impl_->storage.flush(prefs());
}

Engine& WebPlayer::engine() { return impl_->engine; }
int WebPlayer::drawableWidth() const { return impl_->drawableW; }
int WebPlayer::drawableHeight() const { return impl_->drawableH; }
// Falls back to 1 while the canvas has no width, which keeps callers that divide by it away from
// zero.
double WebPlayer::cssScale() const { return impl_->cssW > 0 ? impl_->drawableW / impl_->cssW : 1; }
const WebStats& WebPlayer::stats() const { return impl_->stats; }
std::uint64_t WebPlayer::storeWrites() const { return prefs().writeCount(); }
// Given as a store write count, so it equals storeWrites once the latest write has reached
// IndexedDB.
std::uint64_t WebPlayer::storeCopies() const { return impl_->storage.copiedWrites(); }

}  // namespace gw

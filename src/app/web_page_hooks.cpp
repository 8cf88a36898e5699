// What the page's script may ask the game: its figures, the scene, a stored number and where a
// UI element is on the page (the browser tests tap through the game with these). Every answer
// is read on the main thread between frames; nothing here changes the game except setInt,
// which writes the store as the game's own code does.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/web_player.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/persist/prefs.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_rect.h"

namespace {

// The answer stays valid until the next call (the page copies it at once).
const char* answer(const std::string& s) {
  static std::string out;
  out = s;
  return out.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* gw_web_stats() {
  gw::WebPlayer* p = gw::webPlayer();
  if (!p) return answer("null");
  const gw::WebStats& s = p->stats();
  char buf[320];
  std::snprintf(buf, sizeof buf,
                "{\"firstFrameMs\":%.1f,\"frameMs\":%.2f,\"intervalMs\":%.2f,\"frames\":%llu,"
                "\"playedSeconds\":%.3f,"
                "\"storeWrites\":%llu,\"storeCopies\":%llu,\"width\":%d,\"height\":%d}",
                s.firstFrameMs, s.frameMs, s.intervalMs, (unsigned long long)s.frames,
                p->engine().time().realTime, (unsigned long long)p->storeWrites(),
                (unsigned long long)p->storeCopies(), p->drawableWidth(), p->drawableHeight());
  return answer(buf);
}

EMSCRIPTEN_KEEPALIVE const char* gw_web_scene() {
  gw::WebPlayer* p = gw::webPlayer();
  return answer(p ? p->engine().sceneName() : "");
}

EMSCRIPTEN_KEEPALIVE int gw_web_store_int(const char* key, int def) {
  return gw::prefs().getInt(key, def);
}

EMSCRIPTEN_KEEPALIVE void gw_web_store_set_int(const char* key, int value) {
  gw::prefs().setInt(key, value);
}

// The live UI element at this name path, in CSS pixels of the canvas: {"x","y","w","h"}, or
// null when there is none.
EMSCRIPTEN_KEEPALIVE const char* gw_web_ui_rect(const char* path) {
  gw::WebPlayer* p = gw::webPlayer();
  if (!p) return answer("null");
  gw::SceneObject* o = p->engine().findPath(path);
  if (!o || !o->activeInHierarchy()) return answer("null");
  auto r = gw::screenRectOf(*o, p->drawableWidth(), p->drawableHeight());
  if (!r) return answer("null");
  double k = p->cssScale();
  char buf[160];
  std::snprintf(buf, sizeof buf, "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", r->x / k,
                r->y / k, r->w / k, r->h / k);
  return answer(buf);
}

// The world position of the object at this name path: [x, y, z], or null.
EMSCRIPTEN_KEEPALIVE const char* gw_web_position(const char* path) {
  gw::WebPlayer* p = gw::webPlayer();
  gw::SceneObject* o = p ? p->engine().findPath(path) : nullptr;
  if (!o) return answer("null");
  gw::Vec3 v = o->position();
  char buf[128];
  std::snprintf(buf, sizeof buf, "[%.3f,%.3f,%.3f]", v.x, v.y, v.z);
  return answer(buf);
}

// Sets the object at this name path down at x, z (its height kept), facing yawDeg, and stills
// its body: a browser test puts a machine on a level's last straight, as the scripted runs'
// `follow` word would drive it there. Returns 1, or 0 when there is no such object.
EMSCRIPTEN_KEEPALIVE int gw_web_place(const char* path, float x, float z, float yawDeg) {
  gw::WebPlayer* p = gw::webPlayer();
  gw::SceneObject* o = p ? p->engine().findPath(path) : nullptr;
  if (!o || !std::isfinite(x) || !std::isfinite(z) || !std::isfinite(yawDeg)) return 0;
  o->setPosition({x, o->position().y, z});
  o->setRotation(gw::Quat::euler(0, yawDeg, 0));
  if (auto* body = o->getComponent<gw::RigidBody>()) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
  return 1;
}

}  // extern "C"

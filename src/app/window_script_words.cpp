#include "app/window_script_words.h"

#include <cstdlib>
#include <map>
#include <string>

#include "app/script.h"
#include "app/script_args.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_rect.h"

namespace gw {
namespace {

WindowSession* g_session = nullptr;
std::map<std::string, Pose> g_marks;

const Pose& marked(const ScriptLine& l) {
  auto it = g_marks.find(l.words[2]);
  if (it == g_marks.end()) throw ScriptError("'" + l.words[2] + "' was not marked");
  return it->second;
}

double number(const ScriptLine& l, size_t at) { return script_args::floatArg(l.words[at]); }

WindowSession& session(const ScriptLine& l) {
  if (!g_session) throw ScriptError("'" + l.words[0] + "' needs the window");
  return *g_session;
}

double seconds(const ScriptRunner& r, const ScriptLine& l, size_t at) {
  return script_args::secondsArg(l.words[at], r.frameTime());
}

// The centre of the element at PATH in window points.
SDL_Point centreOf(ScriptRunner& r, const ScriptLine& l) {
  WindowSession& s = session(l);
  SceneObject* o = r.resolve(l.words[1]);
  auto rect = screenRectOf(*o, s.drawableWidth(), s.drawableHeight());
  if (!rect) throw ScriptError("'" + l.words[1] + "' is not a UI element");
  return {int((rect->x + rect->w * 0.5f) / s.pointScaleX()),
          int((rect->y + rect->h * 0.5f) / s.pointScaleY())};
}

void pushMouse(WindowSession& s, Uint32 type, SDL_Point p) {
  SDL_Event e{};
  if (type == SDL_MOUSEMOTION) {
    e.motion.type = type;
    e.motion.windowID = s.windowId();
    e.motion.x = p.x;
    e.motion.y = p.y;
  } else {
    e.button.type = type;
    e.button.windowID = s.windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
  }
  SDL_PushEvent(&e);
}

SDL_Keycode keyNamed(const ScriptLine& l) {
  static const std::map<std::string, SDL_Keycode> kKeys = {
      {"up", SDLK_UP},         {"down", SDLK_DOWN}, {"left", SDLK_LEFT}, {"right", SDLK_RIGHT},
      {"w", SDLK_w},           {"a", SDLK_a},       {"s", SDLK_s},       {"d", SDLK_d},
      {"escape", SDLK_ESCAPE}, {"f12", SDLK_F12},   {"n", SDLK_n}};
  auto it = kKeys.find(l.words[1]);
  if (it == kKeys.end()) throw ScriptError("unknown key '" + l.words[1] + "'");
  return it->second;
}

void pushKey(WindowSession& s, Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.key.type = type;
  e.key.windowID = s.windowId();
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = k;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
  SDL_PushEvent(&e);
}

// Events pushed now are read after the next frame and run in the frame after that.
constexpr long kSettleFrames = 2;

void checkPath(const ScriptRunner&, const ScriptLine& l) { script_args::pathArg(l.words[1]); }
void checkPathSeconds(const ScriptRunner& r, const ScriptLine& l) {
  script_args::pathArg(l.words[1]);
  seconds(r, l, 2);
}
void checkMarkedBy(const ScriptRunner&, const ScriptLine& l) {
  script_args::pathArg(l.words[2]);
  number(l, 3);
}

}  // namespace

void endWindowScriptWords(WindowSession& s) {
  if (g_session == &s) g_session = nullptr;
}

void addWindowScriptWords(WindowSession& s) {
  g_session = &s;
  ScriptRunner::addWord("click", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
    SDL_Point p = centreOf(r, l);
    pushMouse(session(l), SDL_MOUSEMOTION, p);
    pushMouse(session(l), SDL_MOUSEBUTTONDOWN, p);
    r.stepFrames(1);
    pushMouse(session(l), SDL_MOUSEBUTTONUP, p);
    r.stepFrames(kSettleFrames);
  }, checkPath);
  ScriptRunner::addWord("hold", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
    SDL_Point p = centreOf(r, l);
    double t = seconds(r, l, 2);
    pushMouse(session(l), SDL_MOUSEMOTION, p);
    pushMouse(session(l), SDL_MOUSEBUTTONDOWN, p);
    r.stepSeconds(t);
    pushMouse(session(l), SDL_MOUSEBUTTONUP, p);
    r.stepFrames(kSettleFrames);
  }, checkPathSeconds);
  ScriptRunner::addWord("mark", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* o = r.resolve(l.words[1]);
    g_marks[l.words[1]] = {o->position(), o->rotation()};
  }, checkPath);
  ScriptRunner::addExpect("moved", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* o = r.resolve(l.words[2]);
    double d = distance(o->position(), marked(l).position);
    if (d < number(l, 3)) throw ScriptFailure(o->path() + " moved " + std::to_string(d) + " m");
    r.countExpect();
  }, checkMarkedBy);
  ScriptRunner::addExpect("turned", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* o = r.resolve(l.words[2]);
    double a = angleBetween(o->rotation(), marked(l).rotation);
    if (a < number(l, 3))
      throw ScriptFailure(o->path() + " turned " + std::to_string(a) + " degrees");
    r.countExpect();
  }, checkMarkedBy);
  ScriptRunner::addWord("key", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
    SDL_Keycode k = keyNamed(l);
    double t = seconds(r, l, 2);
    pushKey(session(l), SDL_KEYDOWN, k);
    r.stepSeconds(t);
    pushKey(session(l), SDL_KEYUP, k);
    r.stepFrames(kSettleFrames);
  }, [](const ScriptRunner& r, const ScriptLine& l) {
    keyNamed(l);
    seconds(r, l, 2);
  });
}

}  // namespace gw

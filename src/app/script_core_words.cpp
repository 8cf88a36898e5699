// The script words that need only the engine core.
#include <cmath>

#include "app/script.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {

double number(const ScriptLine& l, size_t i) {
  char* end = nullptr;
  double v = std::strtod(l.words[i].c_str(), &end);
  if (!end || *end || !std::isfinite(v) || v < 0)
    throw ScriptError("expected a number, got '" + l.words[i] + "'");
  return v;
}

Value parseArg(ArgKind kind, const std::string& text, ScriptRunner& r) {
  char* end = nullptr;
  switch (kind) {
    case ArgKind::None:
      return {};
    case ArgKind::Int: {
      long v = std::strtol(text.c_str(), &end, 10);
      if (text.empty() || *end) throw ScriptError("expected an int argument, got '" + text + "'");
      return static_cast<int>(v);
    }
    case ArgKind::Float: {
      double v = std::strtod(text.c_str(), &end);
      if (text.empty() || *end) throw ScriptError("expected a number argument, got '" + text + "'");
      return static_cast<float>(v);
    }
    case ArgKind::String:
      return text;
    case ArgKind::Object:
      return r.resolve(text)->ref();
  }
  return {};
}

Value readField(ScriptRunner& r, const ScriptLine& l, size_t at) {
  SceneObject* o = r.resolve(l.words[at]);
  Component* c = r.componentOn(*o, l.words[at + 1]);
  const FieldInfo* f = c->type().field(l.words[at + 2]);
  if (!f) throw ScriptError(l.words[at + 1] + " has no field '" + l.words[at + 2] + "'");
  return f->read(*c);
}

const bool registered = [] {
  ScriptRunner::addWord("frames", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
    double n = number(l, 1);
    if (n != std::floor(n)) throw ScriptError("frames takes a whole number");
    r.stepFrames(static_cast<long>(n));
  });
  ScriptRunner::addWord("seconds", 1, 1,
                        [](ScriptRunner& r, const ScriptLine& l) { r.stepSeconds(number(l, 1)); });
  ScriptRunner::addWord("load", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
    r.engine().requestLoad(l.words[1]);
    r.stepFrames(1);
  });
  ScriptRunner::addWord("call", 3, -1, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* o = r.resolve(l.words[1]);
    Component* c = r.componentOn(*o, l.words[2]);
    const OpInfo* op = c->type().op(l.words[3]);
    if (!op) throw ScriptError(l.words[2] + " has no operation '" + l.words[3] + "'");
    std::string arg = l.rest(4);
    if (op->arg == ArgKind::None && !arg.empty())
      throw ScriptError(l.words[3] + " takes no argument");
    if (op->arg != ArgKind::None && op->arg != ArgKind::String && arg.empty())
      throw ScriptError(l.words[3] + " takes an argument (" + argKindName(op->arg) + ")");
    op->invoke(*c, parseArg(op->arg, arg, r));
  });

  ScriptRunner::addExpect("scene", 1, 1, [](ScriptRunner& r, const ScriptLine& l) {
    if (r.engine().sceneName() != l.words[2])
      throw ScriptFailure("the scene is '" + r.engine().sceneName() + "'");
  });
  auto activeCheck = [](bool wantActive, bool hierarchy) {
    return [=](ScriptRunner& r, const ScriptLine& l) {
      SceneObject* o = r.resolve(l.words[2]);
      bool is = hierarchy ? o->activeInHierarchy() : o->activeSelf();
      if (is != wantActive)
        throw ScriptFailure("'" + o->path() + "' is " + (is ? "" : "not ") +
                            (hierarchy ? "live" : "active"));
    };
  };
  ScriptRunner::addExpect("active", 1, 1, activeCheck(true, false));
  ScriptRunner::addExpect("inactive", 1, 1, activeCheck(false, false));
  ScriptRunner::addExpect("live", 1, 1, activeCheck(true, true));
  ScriptRunner::addExpect("near", 5, 5, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* o = r.resolve(l.words[2]);
    auto coord = [&](size_t i) {
      char* end = nullptr;
      double v = std::strtod(l.words[i].c_str(), &end);
      if (*end || !std::isfinite(v)) throw ScriptError("not a number: '" + l.words[i] + "'");
      return static_cast<float>(v);
    };
    Vec3 want{coord(3), coord(4), coord(5)};
    float within = coord(6);
    Vec3 at = o->position();
    if (distance(at, want) > within)
      throw ScriptFailure("'" + o->path() + "' is at " + valueToText(at.x) + " " +
                          valueToText(at.y) + " " + valueToText(at.z) + ", " +
                          valueToText(distance(at, want)) + " away");
  });
  ScriptRunner::addExpect("enabled", 3, 3, [](ScriptRunner& r, const ScriptLine& l) {
    Component* c = r.componentOn(*r.resolve(l.words[2]), l.words[3]);
    if (!valuesMatch(c->enabled() ? "true" : "false", l.words[4]))
      throw ScriptFailure(l.words[3] + " is " + (c->enabled() ? "enabled" : "disabled"));
  });
  ScriptRunner::addExpect("field", 4, -1, [](ScriptRunner& r, const ScriptLine& l) {
    std::string actual = valueToText(readField(r, l, 2));
    std::string expected = l.rest(5);
    if (!valuesMatch(actual, expected)) throw ScriptFailure("the field reads '" + actual + "'");
  });
  ScriptRunner::addExpect("log", 1, -1, [](ScriptRunner& r, const ScriptLine& l) {
    std::string want = l.rest(2);
    for (auto& line : log::linesSince(r.logCursor()))
      if (line.find(want) != std::string::npos) return;
    throw ScriptFailure("no log line containing '" + want + "' since the previous expect log");
  });
  return true;
}();

}  // namespace
}  // namespace gw

// Script words that play: driving input and trigger events.
#include <cmath>

#include "app/script.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "platform/drive_input.h"

namespace gw {
namespace {

float axis(const std::string& s) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (s.empty() || *end || !std::isfinite(v) || v < -1 || v > 1)
    throw ScriptError("a driving input is a number from -1 to 1, not '" + s + "'");
  return v;
}

const bool registered = [] {
  ScriptRunner::addWord("drive", 3, 3, [](ScriptRunner& r, const ScriptLine& l) {
    float throttle = axis(l.words[1]), steer = axis(l.words[2]);
    char* end = nullptr;
    double seconds = std::strtod(l.words[3].c_str(), &end);
    if (*end || !(seconds >= 0)) throw ScriptError("bad duration '" + l.words[3] + "'");
    DriveInput::setScripted(throttle, steer);
    r.stepSeconds(seconds);
    DriveInput::clearScripted();
  });
  ScriptRunner::addWord("trigger", 2, 2, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* target = r.resolve(l.words[1]);
    SceneObject* other = r.resolve(l.words[2]);
    Collider* c = other->getComponent<Collider>();
    if (!c) c = other->getComponentInChildren<Collider>();
    if (!c) throw ScriptError("'" + other->path() + "' has no collider");
    // Copy: a handler may add or remove components.
    auto comps = target->components();
    for (auto& comp : comps)
      if (comp->isActiveAndEnabled() && !comp->destroyed()) comp->onTriggerEnter(*c);
  });
  return true;
}();

}  // namespace
}  // namespace gw

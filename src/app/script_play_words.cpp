// Script words that play: driving input and trigger events.
#include "app/script.h"
#include "app/script_args.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "platform/drive_input.h"

namespace gw {
namespace {

using namespace script_args;

float axis(const std::string& s) {
  float v = floatArg(s);
  if (v < -1 || v > 1) throw ScriptError("a driving input is a number from -1 to 1, not '" + s + "'");
  return v;
}

const bool registered = [] {
  ScriptRunner::addWord(
      "drive", 3, 3,
      [](ScriptRunner& r, const ScriptLine& l) {
        float throttle = axis(l.words[1]), steer = axis(l.words[2]);
        double seconds = secondsArg(l.words[3], r.frameTime());
        DriveInput::setScripted(throttle, steer);
        r.stepSeconds(seconds);
        DriveInput::clearScripted();
      },
      [](const ScriptRunner& r, const ScriptLine& l) {
        axis(l.words[1]);
        axis(l.words[2]);
        secondsArg(l.words[3], r.frameTime());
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
  }, [](const ScriptRunner&, const ScriptLine& l) {
    pathArg(l.words[1]);
    pathArg(l.words[2]);
  });
  return true;
}();

}  // namespace
}  // namespace gw

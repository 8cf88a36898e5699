// The script words that need only the engine core.
#include <cmath>
#include <iostream>

#include "app/script.h"
#include "app/script_args.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/excerpt.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {

using namespace script_args;

// An operation argument as the operation takes it; objects are looked up when the line runs.
Value parseArg(ArgKind kind, const std::string& text, ScriptRunner* r) {
  switch (kind) {
    case ArgKind::None:
      return {};
    case ArgKind::Int:
      return intArg(text);
    case ArgKind::Float:
      return floatArg(text);
    case ArgKind::String:
      return text;
    case ArgKind::Object:
      // Called only for its throw, so a malformed path is reported when the script loads.
      pathArg(text);
      // With no runner, at load time, the result is an empty Value: the object need not exist
      // until the line runs.
      return r ? r->resolve(text)->ref() : Value{};
  }
  return {};
}

// The operation a call line names, with its argument read (and its object, when running).
Value callArg(const ScriptLine& l, const OpInfo*& op, ScriptRunner* r) {
  // Words 2 and 3 name the type and the operation, and everything from word 4 on is the argument.
  // The operation goes back through op, and the returned Value is what invoke takes.
  const TypeInfo& type = typeArg(l.words[2]);
  op = type.op(l.words[3]);
  if (!op) throw ScriptError(l.words[2] + " has no operation '" + excerpt(l.words[3]) + "'");
  std::string arg = l.rest(4);
  if (op->arg == ArgKind::None && !arg.empty())
    throw ScriptError(l.words[3] + " takes no argument");
  // String is left out of this test because an empty string is a valid argument for it.
  if (op->arg != ArgKind::None && op->arg != ArgKind::String && arg.empty())
    throw ScriptError(l.words[3] + " takes an argument (" + argKindName(op->arg) + ")");
  return parseArg(op->arg, arg, r);
}

// Reads two neighbouring words, the type at `at` and the field right after it, and throws if
// either is unknown.
const FieldInfo& fieldArg(const ScriptLine& l, size_t at) {
  const FieldInfo* f = typeArg(l.words[at]).field(l.words[at + 1]);
  if (!f) throw ScriptError(l.words[at] + " has no field '" + excerpt(l.words[at + 1]) + "'");
  return *f;
}

// Checks that the words at the given positions are object paths.
ScriptRunner::Checker pathsAt(std::initializer_list<size_t> at) {
  // Copied into a vector because the array behind an initializer_list is gone by the time the
  // returned checker runs.
  std::vector<size_t> positions(at);
  return [positions](const ScriptRunner&, const ScriptLine& l) {
    for (size_t i : positions) pathArg(l.words[i]);
  };
}

// Takes three words in a row from `at`: path, component type, field. The field is looked up on the
// type of the component found, and read from that component.
Value readField(ScriptRunner& r, const ScriptLine& l, size_t at) {
  SceneObject* o = r.resolve(l.words[at]);
  Component* c = r.componentOn(*o, l.words[at + 1]);
  const FieldInfo* f = c->type().field(l.words[at + 2]);
  if (!f) throw ScriptError(l.words[at + 1] + " has no field '" + l.words[at + 2] + "'");
  return f->read(*c);
}

float nearArg(const ScriptLine& l, size_t i) { return floatArg(l.words[i]); }

// The value is not used; initialising it runs the lambda, which registers the words at program
// start-up. The two numbers after a name are the fewest and most arguments, with -1 for no upper
// limit. The first handler runs the line, and the second, where given, checks it at load.
const bool registered = [] {
  ScriptRunner::addWord(
      "frames", 1, 1,
      [](ScriptRunner& r, const ScriptLine& l) { r.stepFrames(framesArg(l.words[1])); },
      [](const ScriptRunner&, const ScriptLine& l) { framesArg(l.words[1]); });
  ScriptRunner::addWord(
      "seconds", 1, 1,
      [](ScriptRunner& r, const ScriptLine& l) {
        // The frame time is passed so that the limit also holds in frames: 10 seconds at 0.02 s a
        // frame count as 500.
        r.stepSeconds(secondsArg(l.words[1], r.frameTime()));
      },
      [](const ScriptRunner& r, const ScriptLine& l) { secondsArg(l.words[1], r.frameTime()); });
  ScriptRunner::addWord(
      "load", 1, 1,
      [](ScriptRunner& r, const ScriptLine& l) {
        r.engine().requestLoad(sceneArg(l.words[1]));
        // Steps a frame after the request, so the next script line does not run in the same frame
        // as the load was asked for.
        r.stepFrames(1);
      },
      [](const ScriptRunner&, const ScriptLine& l) { sceneArg(l.words[1]); });
  ScriptRunner::addWord(
      "call", 3, -1,
      [](ScriptRunner& r, const ScriptLine& l) {
        SceneObject* o = r.resolve(l.words[1]);
        // Finds the component by the same type name that callArg uses for the operation.
        Component* c = r.componentOn(*o, l.words[2]);
        const OpInfo* op = nullptr;
        Value arg = callArg(l, op, &r);  // c is of the type named, so the operation is its own
        op->invoke(*c, arg);
      },
      [](const ScriptRunner&, const ScriptLine& l) {
        pathArg(l.words[1]);
        const OpInfo* op = nullptr;
        // The null runner makes this a pure check: type, operation and argument are read, but no
        // object is resolved and nothing is invoked.
        callArg(l, op, nullptr);
      });

  // For harnesses that follow a run from outside (the kill test): a line on standard output,
  // flushed at once.
  ScriptRunner::addWord("echo", 0, -1, [](ScriptRunner&, const ScriptLine& l) {
    std::cout << l.rest(1) << std::endl;
  });

  // In an expect line the arguments start at word 2, since words 0 and 1 are "expect" and the
  // kind. An unmet expectation throws ScriptFailure, while a malformed argument throws
  // ScriptError.
  ScriptRunner::addExpect(
      "scene", 1, 1,
      [](ScriptRunner& r, const ScriptLine& l) {
        if (r.engine().sceneName() != l.words[2])
          throw ScriptFailure("the scene is '" + r.engine().sceneName() + "'");
      },
      [](const ScriptRunner&, const ScriptLine& l) { sceneArg(l.words[2]); });
  // Builds the handler for three expectations. The flags are captured by value because the handler
  // outlives this call. With `hierarchy` it tests activeInHierarchy, otherwise the object's own
  // activeSelf.
  auto activeCheck = [](bool wantActive, bool hierarchy) {
    return [=](ScriptRunner& r, const ScriptLine& l) {
      SceneObject* o = r.resolve(l.words[2]);
      bool is = hierarchy ? o->activeInHierarchy() : o->activeSelf();
      if (is != wantActive)
        throw ScriptFailure("'" + o->path() + "' is " + (is ? "" : "not ") +
                            (hierarchy ? "live" : "active"));
    };
  };
  ScriptRunner::addExpect("active", 1, 1, activeCheck(true, false), pathsAt({2}));
  ScriptRunner::addExpect("inactive", 1, 1, activeCheck(false, false), pathsAt({2}));
  ScriptRunner::addExpect("live", 1, 1, activeCheck(true, true), pathsAt({2}));
  auto nearCheck = [](const ScriptRunner&, const ScriptLine& l) {
    pathArg(l.words[2]);
    // Words 3 to 5 are the wanted x, y and z, and word 6 is the allowed distance.
    for (size_t i = 3; i <= 6; ++i) nearArg(l, i);
  };
  ScriptRunner::addExpect("near", 5, 5, [](ScriptRunner& r, const ScriptLine& l) {
    SceneObject* o = r.resolve(l.words[2]);
    Vec3 want{nearArg(l, 3), nearArg(l, 4), nearArg(l, 5)};
    float within = nearArg(l, 6);
    Vec3 at = o->position();
    // The limit itself passes: an object at 3 0 4 is 5 from the origin, so "0 0 0 5" holds and "0
    // 0 0 4.9" fails.
    if (distance(at, want) > within)
      throw ScriptFailure("'" + o->path() + "' is at " + valueToText(at.x) + " " +
                          valueToText(at.y) + " " + valueToText(at.z) + ", " +
                          valueToText(distance(at, want)) + " away");
  }, nearCheck);
  ScriptRunner::addExpect(
      "enabled", 3, 3,
      [](ScriptRunner& r, const ScriptLine& l) {
        // The component is found first, so a missing object or component is reported before the
        // flag is compared.
        Component* c = r.componentOn(*r.resolve(l.words[2]), l.words[3]);
        if (c->enabled() != boolArg(l.words[4]))
          throw ScriptFailure(l.words[3] + " is " + (c->enabled() ? "enabled" : "disabled"));
      },
      [](const ScriptRunner&, const ScriptLine& l) {
        pathArg(l.words[2]);
        typeArg(l.words[3]);
        boolArg(l.words[4]);
      });
  ScriptRunner::addExpect(
      "field", 4, -1,
      [](ScriptRunner& r, const ScriptLine& l) {
        std::string actual = valueToText(readField(r, l, 2));
        // Words 2 to 4 are path, type and field; the expected text is the rest of the line, so it
        // may contain spaces. Both sides are compared as text by valuesMatch.
        std::string expected = l.rest(5);
        if (!valuesMatch(actual, expected))
          throw ScriptFailure("the field reads '" + actual + "'");
      },
      [](const ScriptRunner&, const ScriptLine& l) {
        pathArg(l.words[2]);
        // Checks the type and field names only, since the object may not exist yet at load.
        fieldArg(l, 3);
      });
  ScriptRunner::addExpect("log", 1, -1, [](ScriptRunner& r, const ScriptLine& l) {
    std::string want = l.rest(2);
    // A line matches when it contains the wanted text anywhere, and the first match ends the
    // search. There is no load check because any text can be searched for.
    for (auto& line : log::linesSince(r.logCursor()))
      if (line.find(want) != std::string::npos) return;
    throw ScriptFailure("no log line containing '" + want + "' since the previous expect log");
  });
  return true;
}();

}  // namespace
}  // namespace gw

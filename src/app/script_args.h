#pragma once
// Reading the arguments of script lines. Each word checks its arguments with these when the
// script is loaded, and reads them with the same calls when the line runs, so a script that
// would stop halfway on a bad number or name never starts. They throw ScriptError.
#include <string>

#include "app/script.h"

namespace gw {
struct TypeInfo;
}

namespace gw::script_args {

int intArg(const std::string& text);      // a 32-bit integer, nothing more
float floatArg(const std::string& text);  // a finite number a float holds
bool boolArg(const std::string& text);    // true, false, 1 or 0
long framesArg(const std::string& text);  // a whole number of frames within the run limits
// Seconds of game time within the run limits, also as a number of frames of `frameTime`.
double secondsArg(const std::string& text, double frameTime);
// A scene name (no path): as the engine will look it up.
const std::string& sceneArg(const std::string& text);
// A component type that exists.
const TypeInfo& typeArg(const std::string& text);

// The parts of an object path: a name path, or @Type(.field([index])).
struct PathTarget {
  std::string namePath;  // set for a name path
  const TypeInfo* type = nullptr;
  std::string field;  // empty: the object carrying the type
  std::size_t index = 0;
};
PathTarget pathArg(const std::string& text);

}  // namespace gw::script_args

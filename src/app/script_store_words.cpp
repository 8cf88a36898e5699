// Script words that read and write the store.
#include <string>
#include <utility>

#include "app/script.h"
#include "app/script_args.h"
#include "engine/core/excerpt.h"
#include "engine/persist/prefs.h"

namespace gw {
namespace {

using namespace script_args;

// The type and bounds of "expect range int|float KEY LOW HIGH".
std::pair<double, double> rangeArgs(const ScriptLine& l) {
  const std::string& type = l.words[2];
  if (type != "int" && type != "float")
    throw ScriptError("expect range takes int or float, not '" + excerpt(type) + "'");
  // Both types take their bounds as floats, so an int range may have fractional ends: 0.5 to 2
  // accepts 1 and 2.
  const double low = floatArg(l.words[4]), high = floatArg(l.words[5]);
  // Equal bounds are allowed and accept just that one value.
  if (low > high) throw ScriptError("the range is empty: " + l.words[4] + " > " + l.words[5]);
  return {low, high};
}

// Reads a set line's value as its type; writes it to the store when `write`.
void setLine(const ScriptLine& l, bool write) {
  const std::string& type = l.words[1];
  // Only a string may go without a value: "set string KEY" stores an empty one.
  if (l.words.size() < 4 && type != "string")
    throw ScriptError("set " + type + " needs a key and a value");
  if (l.words.size() < 3) throw ScriptError("set string needs a key");
  const std::string& key = l.words[2];
  // The rest of the line is the value, so a string keeps its spaces, while "set int KEY 1 2" fails
  // in intArg because the text does not end after the 1.
  std::string value = l.rest(3);
  if (type == "int") {
    // Parsed before `write` is looked at, so the load check refuses the same values as the run and
    // leaves the store untouched.
    int v = intArg(value);
    if (write) prefs().setInt(key, v);
  } else if (type == "float") {
    float v = floatArg(value);
    if (write) prefs().setFloat(key, v);
  } else if (type == "string") {
    if (write) prefs().setString(key, value);
  } else {
    throw ScriptError("set takes int, float or string, not '" + excerpt(type) + "'");
  }
}

const bool registered = [] {
  ScriptRunner::addWord(
      "set", 2, -1, [](ScriptRunner&, const ScriptLine& l) { setLine(l, true); },
      [](const ScriptRunner&, const ScriptLine& l) { setLine(l, false); });
  // Builds the handler for the int, float and string expectations. The type name is copied into
  // the handler, which is kept after this lambda returns.
  auto expectStored = [](const char* type) {
    return [type = std::string(type)](ScriptRunner&, const ScriptLine& l) {
      const std::string& key = l.words[2];
      std::string expected = l.rest(3);
      std::string actual;
      if (type == "int")
        actual = std::to_string(prefs().getInt(key));
      else if (type == "float")
        actual = std::to_string(prefs().getFloat(key));
      else
        actual = prefs().getString(key);
      // An absent key is compared like a stored one, using what the getter returns for it; hasKey
      // only adds a note to the failure message.
      if (!valuesMatch(actual, expected))
        throw ScriptFailure("\"" + key + "\" holds '" + actual + "'" +
                            (prefs().hasKey(key) ? "" : " (absent)"));
    };
  };
  ScriptRunner::addExpect(
      "range", 4, 4,
      [](ScriptRunner&, const ScriptLine& l) {
        const std::string& type = l.words[2];
        const std::string& key = l.words[3];
        auto [low, high] = rangeArgs(l);
        // A double holds every 32-bit int and every float exactly, so one comparison serves both
        // types. The text for the message is made from the original type.
        double actual;
        std::string shown;
        if (type == "int") {
          actual = prefs().getInt(key);
          shown = std::to_string(prefs().getInt(key));
        } else {
          actual = prefs().getFloat(key);
          shown = std::to_string(prefs().getFloat(key));
        }
        // Both ends belong to the range: with 1 to 3, a stored 3 passes and 4 fails.
        if (actual < low || actual > high)
          throw ScriptFailure("\"" + key + "\" holds " + shown +
                              (prefs().hasKey(key) ? "" : " (absent)"));
      },
      [](const ScriptRunner&, const ScriptLine& l) { rangeArgs(l); });
  ScriptRunner::addExpect("int", 2, 2, expectStored("int"),
                          [](const ScriptRunner&, const ScriptLine& l) { intArg(l.words[3]); });
  ScriptRunner::addExpect("float", 2, 2, expectStored("float"),
                          [](const ScriptRunner&, const ScriptLine& l) { floatArg(l.words[3]); });
  // Takes from one argument up, so the expected string may be empty or contain spaces. It has no
  // load check, as any text is a valid string.
  ScriptRunner::addExpect("string", 1, -1, expectStored("string"));
  return true;
}();

}  // namespace
}  // namespace gw

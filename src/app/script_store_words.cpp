// Script words that read and write the store.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/script.h"
#include "engine/persist/prefs.h"

namespace gw {
namespace {

const bool registered = [] {
  ScriptRunner::addWord("set", 2, -1, [](ScriptRunner&, const ScriptLine& l) {
    const std::string& type = l.words[1];
    if (l.words.size() < 4 && type != "string")
      throw ScriptError("set " + type + " needs a key and a value");
    const std::string& key = l.words[2];
    std::string value = l.rest(3);
    char* end = nullptr;
    if (type == "int") {
      long v = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end) throw ScriptError("not an int: '" + value + "'");
      prefs().setInt(key, static_cast<int>(v));
    } else if (type == "float") {
      float v = std::strtof(value.c_str(), &end);
      if (value.empty() || *end) throw ScriptError("not a number: '" + value + "'");
      prefs().setFloat(key, v);
    } else if (type == "string") {
      prefs().setString(key, value);
    } else {
      throw ScriptError("set takes int, float or string, not '" + type + "'");
    }
  });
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
      if (!valuesMatch(actual, expected))
        throw ScriptFailure("\"" + key + "\" holds '" + actual + "'" +
                            (prefs().hasKey(key) ? "" : " (absent)"));
    };
  };
  ScriptRunner::addExpect("range", 4, 4, [](ScriptRunner&, const ScriptLine& l) {
    const std::string& type = l.words[2];
    const std::string& key = l.words[3];
    auto bound = [&](size_t i) {
      char* end = nullptr;
      double v = std::strtod(l.words[i].c_str(), &end);
      if (*end || !std::isfinite(v)) throw ScriptError("not a number: '" + l.words[i] + "'");
      return v;
    };
    const double low = bound(4), high = bound(5);
    if (low > high) throw ScriptError("the range is empty: " + l.words[4] + " > " + l.words[5]);
    double actual;
    std::string shown;
    if (type == "int") {
      actual = prefs().getInt(key);
      shown = std::to_string(prefs().getInt(key));
    } else if (type == "float") {
      actual = prefs().getFloat(key);
      shown = std::to_string(prefs().getFloat(key));
    } else {
      throw ScriptError("expect range takes int or float, not '" + type + "'");
    }
    if (actual < low || actual > high)
      throw ScriptFailure("\"" + key + "\" holds " + shown +
                          (prefs().hasKey(key) ? "" : " (absent)"));
  });
  ScriptRunner::addExpect("int", 2, 2, expectStored("int"));
  ScriptRunner::addExpect("float", 2, 2, expectStored("float"));
  ScriptRunner::addExpect("string", 1, -1, expectStored("string"));
  return true;
}();

}  // namespace
}  // namespace gw

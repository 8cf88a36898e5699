/*
 * Converts the text of script words to numbers, flags, scene names, types and object paths,
 * throwing ScriptError with the offending text when a conversion fails. The numeric readers must
 * consume the whole text, so trailing characters are an error rather than ignored. Floats, frames
 * and seconds share one double parser and then apply their own bounds; path reading hands its type
 * part to the type lookup. Nothing is kept between calls, so checking and running give the same
 * answer for the same text.
 */
#include "app/script_args.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/run_limits.h"
#include "engine/core/content_name.h"
#include "engine/core/excerpt.h"
#include "engine/core/reflection.h"

namespace gw::script_args {
namespace {

std::string shown(const std::string& text) { return "'" + excerpt(text) + "'"; }

bool toDouble(const std::string& text, double& out) {
  // strtod skips leading white space by itself, so it is refused here; the test at the end catches
  // anything left over, such as the x in "1.5x".
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

constexpr std::size_t kMaxPathIndex = 1'000'000;

}  // namespace

int intArg(const std::string& text) {
  int v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  // from_chars does not accept a leading plus, so "+7" is read from the 7.
  if (!text.empty() && *b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  if (text.empty() || ec == std::errc::result_out_of_range)
    throw ScriptError("expected a 32-bit integer, got " + shown(text));
  if (ec != std::errc() || p != e) throw ScriptError("expected an integer, got " + shown(text));
  return v;
}

float floatArg(const std::string& text) {
  double v;
  // The range is tested while the value is still a double: 1e39 is finite there but does not fit a
  // float.
  if (!toDouble(text, v) || std::fabs(v) > FLT_MAX)
    throw ScriptError("expected a finite number, got " + shown(text));
  return static_cast<float>(v);
}

bool boolArg(const std::string& text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw ScriptError("expected true or false, got " + shown(text));
}

long framesArg(const std::string& text) {
  double v;
  if (!toDouble(text, v) || v < 0 || v != std::floor(v))
    throw ScriptError("expected a whole number of frames, got " + shown(text));
  // Compared before the cast, so the conversion to long only sees values within the limit.
  // Exponents work: "1e3" is 1000 frames, while "2.5" was refused above.
  if (v > static_cast<double>(run_limits::kMaxFrames))
    throw ScriptError("more than " + std::to_string(run_limits::kMaxFrames) + " frames: " +
                      shown(text));
  return static_cast<long>(v);
}

double secondsArg(const std::string& text, double frameTime) {
  double v;
  if (!toDouble(text, v) || v < 0) throw ScriptError("expected seconds, got " + shown(text));
  if (v > run_limits::kMaxSeconds || v / frameTime > static_cast<double>(run_limits::kMaxFrames))
    throw ScriptError("a run of " + shown(text) + " seconds is longer than the limit (" +
                      std::to_string(static_cast<long>(run_limits::kMaxSeconds)) + " s, " +
                      std::to_string(run_limits::kMaxFrames) + " frames)");
  return v;
}

// Returns the argument itself, not a copy, so the caller's string must outlive the result.
const std::string& sceneArg(const std::string& text) {
  if (std::string why = contentNameError(text); !why.empty())
    throw ScriptError("bad scene " + why);
  return text;
}

const TypeInfo& typeArg(const std::string& text) {
  const TypeInfo* t = registry::find(text);
  if (!t) throw ScriptError("unknown component type " + shown(text));
  return *t;
}

PathTarget pathArg(const std::string& path) {
  PathTarget parsed;
  if (path.empty()) throw ScriptError("empty path");
  if (path[0] != '@') {
    parsed.namePath = path;
    return parsed;
  }
  // @Type, @Type.field, @Type.field[i]
  std::string what = path.substr(1);
  std::string type = what;
  // "@T.items[2]" splits at the first dot into type "T" and "items[2]", then at the bracket into
  // field "items" and index 2.
  if (auto dot = what.find('.'); dot != std::string::npos) {
    type = what.substr(0, dot);
    parsed.field = what.substr(dot + 1);
    if (auto br = parsed.field.find('['); br != std::string::npos) {
      std::string idx = parsed.field.substr(br + 1);
      if (idx.empty() || idx.back() != ']') throw ScriptError("bad index in " + shown(path));
      idx.pop_back();
      std::size_t i = 0;
      auto [p, ec] = std::from_chars(idx.data(), idx.data() + idx.size(), i);
      // Parsing into an unsigned type refuses a minus sign, and the end test refuses "2x".
      if (idx.empty() || ec != std::errc() || p != idx.data() + idx.size() || i > kMaxPathIndex)
        throw ScriptError("bad index in " + shown(path));
      parsed.index = i;
      parsed.field = parsed.field.substr(0, br);
    }
  }
  parsed.type = &typeArg(type);
  if (!parsed.field.empty() && !parsed.type->field(parsed.field))
    throw ScriptError(type + " has no field " + shown(parsed.field));
  return parsed;
}

}  // namespace gw::script_args

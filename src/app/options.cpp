/*
 * Turns the argument list into an Options value in one pass from left to right. Plain switches set
 * a field directly, while flags with a value go through a map of handlers that store the value and
 * return whether it is acceptable. A repeated flag overwrites the earlier one, and the first bad
 * argument ends the parse. The limit that involves two flags is tested after the pass.
 */
#include "app/options.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/run_limits.h"
#include "engine/core/content_name.h"
#include "engine/core/excerpt.h"

namespace gw {
namespace {

// A finite number, written as a number (no "inf" or "nan"; out of range is a failure).
bool parseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    // stod stops at the first character it cannot use: "12x" gives 12 with 2 of 3 characters used,
    // and is refused here.
    if (used != s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// The number is stored in `out` before its range is tested, so a caller must not use `out` after a
// false.
bool parseSeconds(const std::string& s, double& out) {
  return parseDouble(s, out) && out >= 0 && out <= run_limits::kMaxSeconds;
}

bool parseInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    long v = std::stol(s, &used);
    // Where long has 64 bits, 3000000000 converts without an exception and the cast would change
    // it, so the range is tested first.
    if (used != s.size() || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::filesystem::path defaultDataDir() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
    return std::filesystem::path(x) / "groundworks";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::filesystem::path(h) / ".local" / "share" / "groundworks";
  return std::filesystem::current_path() / "groundworks-data";
}

std::string usage() {
  return "usage: groundworks [--headless] [--scene NAME] [--data-dir DIR] [--dt SECONDS]\n"
         "                   [--offline] [--memory-mb N] [--script FILE] [--seconds N]\n"
         "                   [--capture DIR] [--capture-every SECONDS] [--content-root DIR]\n"
         "                   [--quiet] [--ads | --no-ads] [--audio-out FILE.wav] "
         "[--camera-stats]\n"
         "                   [--timings]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  using Handler = std::function<bool(const std::string&)>;
  // The handlers write into `o` by reference, some of them before they judge the value. That does
  // no harm, since a refusal discards the whole `o`.
  const std::map<std::string, Handler> withValue = {
      {"--scene",
       [&](const std::string& v) {
         o.scene = v;
         o.sceneGiven = true;
         return contentNameError(v).empty();
       }},
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--content-root",
       [&](const std::string& v) {
         o.contentRoot = v;
         return !v.empty();
       }},
      {"--script",
       [&](const std::string& v) {
         o.script = v;
         return !v.empty();
       }},
      {"--audio-out",
       [&](const std::string& v) {
         o.audioOut = v;
         return !v.empty();
       }},
      {"--capture",
       [&](const std::string& v) {
         o.captureDir = v;
         return !v.empty();
       }},
      {"--dt",
       [&](const std::string& v) {
         return parseDouble(v, o.dt) && o.dt >= run_limits::kMinFrameTime &&
                o.dt <= run_limits::kMaxFrameTime;
       }},
      {"--seconds",
       [&](const std::string& v) {
         // A local keeps o.seconds unset unless the value is accepted.
         double s;
         if (!parseSeconds(v, s)) return false;
         o.seconds = s;
         return true;
       }},
      {"--capture-every",
       [&](const std::string& v) { return parseSeconds(v, o.captureEvery) && o.captureEvery > 0; }},
      {"--memory-mb",
       [&](const std::string& v) {
         int m;
         if (!parseInt(v, m) || m <= 0) return false;
         o.memoryMb = m;
         return true;
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless")
      o.headless = true;
    else if (a == "--offline")
      o.offline = true;
    else if (a == "--quiet")
      o.quiet = true;
    else if (a == "--camera-stats")
      o.cameraStats = true;
    else if (a == "--timings")
      o.timings = true;
    else if (a == "--ads")
      o.ads = true;
    else if (a == "--no-ads")
      o.ads = false;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (auto it = withValue.find(a); it != withValue.end()) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // The next argument is the value whatever it looks like: in "--script --quiet" the script
      // path is "--quiet", and the switch is not set.
      const std::string& v = args[++i];
      if (!it->second(v)) {
        error = "bad value for " + a + ": '" + excerpt(v) + "'";
        if (a == "--scene") error += " (" + contentNameError(v) + ")";
        return std::nullopt;
      }
    } else {
      error = "unknown flag '" + excerpt(a) + "'";
      return std::nullopt;
    }
  }
  // The frame count depends on two flags given in any order.
  if (o.seconds && *o.seconds / o.dt > static_cast<double>(run_limits::kMaxFrames)) {
    // At the default 1/60, 86400 seconds are 5184000 frames and pass; at a --dt of 0.001 they
    // would be 86400000 and end up here. The division is sound because dt is never below
    // kMinFrameTime.
    error = "--seconds " + std::to_string(*o.seconds) + " at --dt " + std::to_string(o.dt) +
            " is more than " + std::to_string(run_limits::kMaxFrames) + " frames";
    return std::nullopt;
  }
  return o;
}

}  // namespace gw

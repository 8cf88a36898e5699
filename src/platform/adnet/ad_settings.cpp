/*
 * Holds the one set of simulated network settings, shared by the whole process behind a mutex, and
 * decides from it how each ad load ends. Loading parses into a copy and stores it only when every
 * key has passed its checks, so a bad file changes nothing. nextLoad is the only reader that also
 * changes state: it uses up the scripted answers in failures and moves the running fill share. A
 * class state reset puts both back to their defaults.
 */
#include "platform/adnet/ad_settings.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/class_state.h"

namespace gw::adnet {
namespace {

// The accepted keys of "failures". Matching is exact, including case.
constexpr std::string_view kFormats[] = {"banner",   "adaptive", "rect",  "interstitial",
                                         "rewarded", "appopen",  "video", "rewardedvideo"};

// Made on the first call of state(), which is also when the reset is registered. The lambda may
// keep this because the single State is a function static.
struct State {
  std::mutex mutex;
  AdSettings settings;  // by mutex
  double fillDebt = 0;  // by mutex: the running share of fills owed
  State() {
    detail::registerClassStateReset([this] {
      std::lock_guard lock(mutex);
      settings = AdSettings{};
      fillDebt = 0;
    });
  }
};

State& state() {
  static State s;
  return s;
}

// A missing key leaves out as it was. The type is checked first, so a wrong one gives a message
// naming the source and key; a number may be whole or fractional, but 0 or 1 is not accepted for a
// boolean.
template <class T>
void read(const nlohmann::json& j, const char* key, T& out, const std::string& where) {
  if (!j.contains(key)) return;
  const auto& v = j.at(key);
  bool ok = std::is_same_v<T, bool> ? v.is_boolean() : v.is_number();
  if (!ok)
    throw std::runtime_error(where + ": \"" + key + "\" must be " +
                             (std::is_same_v<T, bool> ? "true or false" : "a number"));
  out = v.get<T>();
}

}  // namespace

bool knownFormat(std::string_view format) {
  for (auto f : kFormats)
    if (f == format) return true;
  return false;
}

// Returns a copy, so callers read it without the lock and do not see later changes.
AdSettings AdNetworkSettings::get() {
  std::lock_guard lock(state().mutex);
  return state().settings;
}

// Replaces the queued failures along with everything else, but leaves fillDebt running.
void AdNetworkSettings::set(AdSettings s) {
  std::lock_guard lock(state().mutex);
  state().settings = std::move(s);
}

bool AdNetworkSettings::loadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) return true;
  std::stringstream text;
  text << in.rdbuf();
  return loadText(text.str(), file.string(), error);
}

bool AdNetworkSettings::loadText(const std::string& text, const std::string& where,
                                 std::string& error) {
  // Starts from the current settings, not the defaults, so keys absent from the text keep whatever
  // was set before.
  AdSettings s = get();
  try {
    // Parsing throws on bad JSON and skips comments, so an annotated settings file loads.
    auto j = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    if (!j.is_object()) throw std::runtime_error(where + ": the settings must be a JSON object");
    static const char* known[] = {"latency",
                                  "fill",
                                  "offline",
                                  "initFails",
                                  "secondaryInitFails",
                                  "analyticsUnavailable",
                                  "videoSeconds",
                                  "closeAfter",
                                  "failures"};
    // A misspelt key is an error here; otherwise it would be ignored and its default would quietly
    // stay in force.
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) throw std::runtime_error(where + ": unknown key \"" + it.key() + "\"");
    }
    read(j, "latency", s.latency, where);
    read(j, "fill", s.fill, where);
    read(j, "offline", s.offline, where);
    read(j, "initFails", s.initFails, where);
    read(j, "secondaryInitFails", s.secondaryInitFails, where);
    read(j, "analyticsUnavailable", s.analyticsUnavailable, where);
    read(j, "videoSeconds", s.videoSeconds, where);
    read(j, "closeAfter", s.closeAfter, where);
    if (s.latency < 0 || s.videoSeconds < 0 || s.closeAfter < 0)
      throw std::runtime_error(where + ": latency, videoSeconds and closeAfter cannot be negative");
    if (s.fill < 0 || s.fill > 1) throw std::runtime_error(where + ": \"fill\" must be 0 to 1");
    if (j.contains("failures")) {
      const auto& f = j.at("failures");
      if (!f.is_object()) throw std::runtime_error(where + ": \"failures\" must be an object");
      for (auto it = f.begin(); it != f.end(); ++it) {
        if (!knownFormat(it.key()))
          throw std::runtime_error(where + ": failures: unknown format \"" + it.key() + "\"");
        if (!it->is_array())
          throw std::runtime_error(where + ": failures." + it.key() + " must be a list");
        std::deque<bool> seq;
        for (const auto& b : *it) {
          if (!b.is_boolean())
            throw std::runtime_error(where + ": failures." + it.key() +
                                     " holds true (fails) or false (fills)");
          seq.push_back(b.get<bool>());
        }
        // Replaces this format's queue instead of adding to it. Formats not listed keep theirs,
        // and an empty list clears one.
        s.failures[it.key()] = std::move(seq);
      }
    }
  } catch (const nlohmann::json::exception& e) {
    error = where + ": " + e.what();
    return false;
  } catch (const std::runtime_error& e) {
    error = e.what();
    return false;
  }
  set(std::move(s));
  return true;
}

// A queued answer wins over everything, so a false entry fills even while offline is set. Queued
// and offline answers leave fillDebt untouched.
LoadOutcome AdNetworkSettings::nextLoad(std::string_view format) {
  State& st = state();
  std::lock_guard lock(st.mutex);
  auto it = st.settings.failures.find(std::string(format));
  if (it != st.settings.failures.end() && !it->second.empty()) {
    bool fails = it->second.front();
    it->second.pop_front();
    if (fails) return LoadOutcome::NetworkError;
    return LoadOutcome::Filled;
  }
  if (st.settings.offline) return LoadOutcome::NetworkError;
  // Spread the fills evenly: a share of 0.5 fills every second load.
  st.fillDebt += st.settings.fill;
  // The tolerance absorbs rounding: ten additions of 0.1 come to just under 1 and must still fill.
  // Subtracting 1 instead of zeroing keeps the remainder, so a share of 0.3 fills loads 4, 7 and
  // 10.
  if (st.fillDebt >= 1 - 1e-9) {
    st.fillDebt -= 1;
    return LoadOutcome::Filled;
  }
  return LoadOutcome::NoFill;
}

// Adds behind answers already queued, so those are used first. A count of 0 or less adds nothing.
void AdNetworkSettings::failNext(std::string_view format, int count) {
  std::lock_guard lock(state().mutex);
  auto& seq = state().settings.failures[std::string(format)];
  for (int i = 0; i < count; ++i) seq.push_back(true);
}

}  // namespace gw::adnet

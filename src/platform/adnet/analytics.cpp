/*
 * Records analytics events in memory and, when a sink file is set, appends each one there as a
 * line of JSON. The collection switch is atomic and read without the lock; the event list and sink
 * path share one mutex, which LogEvent also holds while writing, so lines from different threads
 * do not mix. The dependency check is simulated: its answer comes from the ad settings and is
 * delivered through the worker after the configured latency.
 */
#include "platform/adnet/analytics.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/class_state.h"
#include "platform/adnet/ad_settings.h"
#include "platform/adnet/net_worker.h"

namespace gw::adnet {
namespace {

struct AnalyticsState {
  std::atomic<bool> collection{true};
  std::mutex mutex;
  std::filesystem::path sink;          // by mutex
  std::vector<AnalyticsEvent> events;  // by mutex
  AnalyticsState() {
    // The sink file is where this run writes, not run state: a reset keeps it.
    detail::registerClassStateReset([this] {
      collection = true;
      std::lock_guard lock(mutex);
      events.clear();
    });
  }
};

AnalyticsState& state() {
  static AnalyticsState s;
  return s;
}

NetWorker& worker() {
  static NetWorker w("analytics");
  return w;
}

// Splits one millisecond count into whole seconds and a remainder, so both parts come from the
// same instant: 1500 gives 00:00:01.500. gmtime_r fills a local tm, which keeps concurrent calls
// apart.
std::string utcNow() {
  auto t = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms % 1000));
  return buf;
}

}  // namespace

const char* dependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "?";
}

// The answer is fixed at the call, so changing the settings during the latency does not alter it.
// An empty callback is allowed.
void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  AdSettings s = AdNetworkSettings::get();
  DependencyStatus result =
      s.analyticsUnavailable ? DependencyStatus::UnavailableMissing : DependencyStatus::Available;
  worker().after(s.latency, [done = std::move(done), result] {
    if (done) done(result);
  });
}

Analytics& Analytics::DefaultInstance() {
  static Analytics app;
  return app;
}

void Analytics::SetAnalyticsCollectionEnabled(bool on) { state().collection = on; }
bool Analytics::collectionEnabled() const { return state().collection; }

// With collection off the event is dropped, not held for later. A failed write throws, but the
// event is already in the list by then.
void Analytics::LogEvent(const std::string& name) {
  AnalyticsState& st = state();
  if (!st.collection) return;
  AnalyticsEvent ev{utcNow(), name};
  std::lock_guard lock(st.mutex);
  st.events.push_back(ev);
  if (st.sink.empty()) return;
  nlohmann::json line = {
      {"time", ev.time}, {"name", ev.name}, {"params", nlohmann::json::object()}};
  std::ofstream out(st.sink, std::ios::app);
  out << line.dump() << "\n";
  // Flushed before the check, because a write error may only show once the buffer reaches the
  // file.
  out.flush();
  if (!out) throw std::runtime_error("cannot write analytics events to " + st.sink.string());
}

// Affects later events only; those already recorded are not written to the new file. An empty path
// stops the writing.
void Analytics::setSinkFile(std::filesystem::path file) {
  std::lock_guard lock(state().mutex);
  state().sink = std::move(file);
}

// Copied under the lock, so the caller can walk the list while other threads log.
std::vector<AnalyticsEvent> Analytics::events() {
  std::lock_guard lock(state().mutex);
  return state().events;
}

}  // namespace gw::adnet

#pragma once
// The simulated analytics service: a dependency check answered on a worker thread, a switch
// for collection, and an event sink that keeps every logged event in memory and appends it as
// one JSON line ({"time": ..., "name": ..., "params": {}}) to the sink file, normally
// "analytics.jsonl" in the data directory.
//
// Threads: every call is safe from any thread; the dependency check answers on its worker.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gw::adnet {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* dependencyStatusName(DependencyStatus s);

struct AnalyticsEvent {
  std::string time;  // UTC, ISO 8601 with milliseconds
  std::string name;
};

class Analytics {
 public:
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // The service's default application (what collection is enabled on).
  static Analytics& DefaultInstance();
  void SetAnalyticsCollectionEnabled(bool on);
  bool collectionEnabled() const;
  // Records the event while collection is on; throws std::runtime_error when the sink file
  // cannot be written (the event is still kept in memory).
  static void LogEvent(const std::string& name);

  // Where events go; an empty path keeps them in memory only.
  static void setSinkFile(std::filesystem::path file);
  static std::vector<AnalyticsEvent> events();
};

}  // namespace gw::adnet

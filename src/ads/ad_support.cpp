/*
 * Holds the log switch, request gate, back-off, id lookup and paid-event text that the ad managers
 * share. The switch is the only state kept here; the other functions work from their arguments and
 * the device's current readings.
 */
#include "ads/ad_support.h"

#include <cmath>

#include "engine/core/log.h"
#include "platform/device.h"

namespace gw::ads {
namespace {
// Built on first use, so code that runs during static initialization can already read or set the
// switch.
SharedFlag& logsFlag() {
  static SharedFlag f;
  return f;
}
}  // namespace

bool showLogs() { return logsFlag(); }
void setShowLogs(bool on) { logsFlag() = on; }

void log(std::string_view line) {
  if (showLogs()) logLine(line);
}

// The comparison is strict: with ramCheck 1024, a device reporting 1024 MB is refused.
bool canRequest(int ramCheck) { return Device::online() && Device::systemMemoryMb() > ramCheck; }

float backoffSeconds(int failures) {
  double exponent = failures < 6 ? failures : 6;
  return static_cast<float>(std::pow(2.0, exponent));
}

void useTestIds(std::vector<std::string>& ids, const char* testId) {
  for (auto& id : ids) id = testId;
}

std::string unitIdAt(const std::vector<std::string>& ids, int index, const char* manager) {
  if (index >= 0 && static_cast<size_t>(index) < ids.size()) return ids[index];
  logError(std::string(manager) + ": no ad unit id at index " + std::to_string(index) + " (" +
           std::to_string(ids.size()) + " in the list)");
  return {};
}

}  // namespace gw::ads

namespace gw::ads {
std::string paidLine(const char* what, const adnet::AdValue& v) {
  return std::string(what) + " (currency: " + v.currencyCode +
         ", value: " + std::to_string(v.value);
}
}  // namespace gw::ads

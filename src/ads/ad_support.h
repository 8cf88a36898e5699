#pragma once
// Small pieces every ad manager shares: the log switch, the request gate, the back-off,
// test ids, class-wide flags that the networks' threads touch, and handing an SDK event to the
// main thread without outliving its manager.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/adnet/primary_sdk.h"

namespace gw::ads {

// The coordinator's isShowLogs, readable from the networks' threads.
bool showLogs();
void setShowLogs(bool on);
// A diagnostic line of the ads subsystem: written only while logs are on. Any thread.
void log(std::string_view line);

// Requests go out only online, on a device with more memory than `ramCheck` megabytes.
bool canRequest(int ramCheck);

// Seconds before the next attempt after `failures` consecutive load failures (counted from 1):
// 2, 4, 8, 16, 32, then 64 for good.
float backoffSeconds(int failures);

// Test mode: every id of the list becomes the network's published test id of the format.
void useTestIds(std::vector<std::string>& ids, const char* testId);

// The id at `index`, or "" with a log line when the list has none there (scene data error).
std::string unitIdAt(const std::vector<std::string>& ids, int index, const char* manager);

// A class-wide flag that another thread reads or writes; resetClassState() clears it.
class SharedFlag {
 public:
  SharedFlag() {
    detail::registerClassStateReset([this] { value_ = false; });
  }
  SharedFlag(const SharedFlag&) = delete;
  SharedFlag& operator=(bool v) {
    value_ = v;
    return *this;
  }
  operator bool() const { return value_.load(); }

 private:
  std::atomic<bool> value_{false};
};

// An SDK handler that runs `fn(manager)` on the main thread during the next frame, dropped if
// the manager is gone by then. The handler itself may run on any thread.
template <class M, class Fn>
auto onMain(M& manager, Fn fn) {
  Ref<M> self = manager.template refAs<M>();
  return [self, fn](auto&&... args) {
    adnet::MobileAds::runOnMainThread([self, fn, args...] {
      if (M* m = self.get()) fn(*m, args...);
    });
  };
}

}  // namespace gw::ads

namespace gw::ads {

// The first manager of a class to start becomes its Instance; a later one removes its own
// scene object and returns false.
template <class M>
bool takeInstance(Shared<Ref<M>>& instance, M& self) {
  if (M* held = instance.get().get(); held && held != &self) {
    self.object().destroy();
    return false;
  }
  instance = self.template refAs<M>();
  return true;
}

// The paid-event line of every format; formatted even when it is not written.
std::string paidLine(const char* what, const adnet::AdValue& v);

}  // namespace gw::ads

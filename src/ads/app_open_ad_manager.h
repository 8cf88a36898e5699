#pragma once
// AppOpen_AdManager: an app-open ad offered when the player comes back to the game. A loaded
// ad keeps for four hours. Ids rotate after each dismissal.
//
// Threads: operations on the main thread. The load callback and the presented handler run on
// the ad network's thread, as the network calls them; what they share with the main thread is
// atomic or under adMutex_.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/adnet/primary_sdk.h"

namespace gw {

class TypeBuilder;

class AppOpen_AdManager : public Component {
 public:
  static void describe(TypeBuilder& t);

  static inline Shared<Ref<AppOpen_AdManager>> Instance;
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  std::vector<std::string> appOpenAdUnitIDs;
  int _appOpenCount = 0;
  std::atomic<int> appOpenRetryAttempt{0};
  std::atomic<bool> isAppOpenAdLoaded{false};
  bool isShowingAppOpenAd = false;
  int RAM_CHECK = 0;
  std::string Ad_Orientation = "Landscape";  // "Landscape" or "Portrait"

  virtual void RequestAndLoadAppOpenAd();
  virtual void ShowAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  // The load callback (network thread).
  void OnAppOpenAdLoad(std::shared_ptr<adnet::AppOpenAd> ad, const adnet::AdError* error);
  std::shared_ptr<adnet::AppOpenAd> heldAd() const;
  std::chrono::system_clock::time_point appOpenExpireTime() const;

  void onStart() override;
  void onDestroy() override;

 private:
  void dismissed();
  void failedToPresent(adnet::AdError e);
  void forgetAd();

  mutable std::mutex adMutex_;
  std::shared_ptr<adnet::AppOpenAd> appOpenAd_;                // by adMutex_
  std::chrono::system_clock::time_point appOpenExpireTime_{};  // by adMutex_
};

}  // namespace gw

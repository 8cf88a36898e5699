#pragma once
// All_AdsManager: the one coordinator of ads and analytics for the whole run. It sits on a
// scene object that survives every load (a later duplicate removes itself), starts the ad
// network and then the format managers in a fixed order, watches the connection, mutes the game
// in the background and offers an app-open ad on return, and gives the game its three entry
// points: an interstitial, a rewarded video with a reward operation, an analytics event.
//
// Threads: every operation runs on the main thread. HandleInitCompleteAction(_Reconnect) and
// OnAppStateChanged are called on the ad network's thread; they only log, set _isInitialized
// and hand the rest to the main thread. The analytics check answers on its own worker and
// writes only dependencyStatus (atomic) and the analytics service.
#include <atomic>
#include <functional>
#include <string>

#include "ads/ad_support.h"
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/adnet/analytics.h"
#include "platform/adnet/primary_sdk.h"
#include "platform/device.h"

namespace gw {

class TypeBuilder;

class All_AdsManager : public Component {
 public:
  static void describe(TypeBuilder& t);

  static inline Shared<Ref<All_AdsManager>> Instance;
  static inline ads::SharedFlag _isInitialized;
  static inline ads::SharedFlag _AdShownCheckForAppOpen;
  static inline Shared<bool> Show_SplashInterstitial{false};

  bool isShowLogs = false;
  bool isTestAds = false;
  bool Init_MainMenuAds = false;
  int Init_RAM = 0;  // MB: ads start only on devices with more memory
  Reachability previousReachability = Reachability::NotReachable;
  float adRequestCooldown = 5;       // s between two reconnect start-ups
  float timeSinceLastAdRequest = 0;  // game time of the last reconnect decision
  std::atomic<adnet::DependencyStatus> dependencyStatus{adnet::DependencyStatus::UnavailableOther};

  // The entry points of the game. Virtual so tests can stand in for the coordinator.
  virtual void Show_InterstitialAds();
  // Runs `reward` once when a rewarded video pays out.
  virtual void Show_RewardedAds(std::function<void()> reward);
  virtual void Show_RewardedAds2(std::function<void()> reward);
  virtual void InitAds_onMainMenu();
  virtual void LogEvent(std::string eventName);

  // SDK callbacks (network thread).
  void HandleInitCompleteAction(const adnet::InitStatus* status);
  void HandleInitCompleteAction_Reconnect(const adnet::InitStatus* status);
  void OnAppStateChanged(adnet::AppState state);

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  static void initCompleted(Ref<All_AdsManager> self, const adnet::InitStatus* status,
                            bool reconnect);
  static void appStateChanged(Ref<All_AdsManager> self, adnet::AppState state);
  void applyQualityTier();
  void watchConnectivity();
  void InitAnalytics();
  Routine InitAdsSDK();
  Routine InitAdsSDK_OnInternet();
  Routine initRoutine(bool reconnect);
  Routine AdFormatsInit();
  Routine AdFormatsInit_Reconnect();
  Routine InitMainMenuADs();
  void appStateOnMain(adnet::AppState state);
  void subscribeAppState();
};

}  // namespace gw

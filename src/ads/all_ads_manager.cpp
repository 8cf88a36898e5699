/*
 * Brings up the ad network, staggers the first request of each ad format, and routes the game's
 * show and event calls to whichever network has something ready. Start-up is a chain: a routine
 * calls the SDK, the SDK's answer sets a class-wide flag and queues a main-thread task, and that
 * task starts the routine that requests the formats. A return of the connection runs the same
 * chain again, but requests only formats that are not loaded. Handlers that cross threads carry a
 * handle or weak pointer, so an answer that arrives after the coordinator is gone does not touch
 * it.
 */
#include "ads/all_ads_manager.h"

#include <exception>

#include "ads/app_open_ad_manager.h"
#include "ads/banner_ad_managers.h"
#include "ads/interstitial_ad_manager.h"
#include "ads/rewarded_ad_manager.h"
#include "ads/secondary_ads_manager.h"
#include "engine/core/engine.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "platform/adnet/net_worker.h"

namespace gw {
namespace {

#ifdef NDEBUG
// Release builds begin with ad logs and test ads off, the others with both on; onCreate copies
// this into the two fields.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Seconds. The pauses keep the SDK start and the format requests from landing in one frame.
constexpr double kBeforeInit = 0.1;
constexpr double kBetweenFormats = 0.2;

// Null when no such manager is live. The routines look it up again after each wait rather than
// hold the pointer across a suspension, during which the manager could be destroyed.
template <class M>
M* manager() {
  return M::Instance.get().get();
}

}  // namespace

void All_AdsManager::describe(TypeBuilder& t) {
  t.field("isShowLogs", &All_AdsManager::isShowLogs)
      .field("isTestAds", &All_AdsManager::isTestAds)
      .field("Init_MainMenuAds", &All_AdsManager::Init_MainMenuAds)
      .field("Init_RAM", &All_AdsManager::Init_RAM)
      .field("adRequestCooldown", &All_AdsManager::adRequestCooldown)
      .field("timeSinceLastAdRequest", &All_AdsManager::timeSinceLastAdRequest)
      .op("Show_InterstitialAds", &All_AdsManager::Show_InterstitialAds)
      .op("InitAds_onMainMenu", &All_AdsManager::InitAds_onMainMenu)
      .op("LogEvent", &All_AdsManager::LogEvent);
}

// The two switches are overwritten from the build type, whatever they held before. A duplicate
// leaves before it can change the shared log switch or mark its object to survive loads. Reading
// the reachability here gives watchConnectivity its baseline, so a device that is online from the
// start does not count as a reconnect.
void All_AdsManager::onCreate() {
  Device::setSleepTimeout(Device::kNeverSleep);
  isShowLogs = kDebugBuild;
  isTestAds = kDebugBuild;
  if (!ads::takeInstance(Instance, *this)) return;
  ads::setShowLogs(isShowLogs);
  object().keepAcrossLoads();
  previousReachability = Device::reachability();
}

void All_AdsManager::onDestroy() { releaseInstance(Instance, *this); }

void All_AdsManager::onStart() {
  // A duplicate that lost in onCreate must not start the SDK a second time.
  if (Instance.get().get() != this) return;
  applyQualityTier();
  // _isInitialized belongs to the class, so a coordinator created after a completed start-up does
  // not repeat it. When the device is offline here nothing starts, and the first start-up is left
  // to watchConnectivity.
  if (!_isInitialized && Device::online() && Device::systemMemoryMb() > Init_RAM)
    startRoutine(InitAdsSDK());
}

// Picks quality level and texture limit from memory: 1000 MB gives level 0 and limit 3, 2000 MB
// level 0 and limit 2, 4000 MB level 5 and limit 1. Pixel lights are set to 0 after the choice,
// whatever the tier.
void All_AdsManager::applyQualityTier() {
  const int mb = Device::systemMemoryMb();
  if (mb < 1200) {
    Device::setQualityLevel(0);
    Device::setTextureLimit(3);
  } else if (mb < 3100) {
    Device::setQualityLevel(0);
    Device::setTextureLimit(2);
  } else if (mb > 3100) {
    Device::setQualityLevel(5);
    Device::setTextureLimit(1);
  }
  Device::setPixelLightCount(0);
}

Routine All_AdsManager::InitAdsSDK() { return initRoutine(false); }
Routine All_AdsManager::InitAdsSDK_OnInternet() { return initRoutine(true); }

Routine All_AdsManager::initRoutine(bool reconnect) {
  co_await waitSeconds(kBeforeInit);
  Ref<All_AdsManager> self = refAs<All_AdsManager>();
  try {
    // Answered on the network's thread: the handler holds a handle, never this coordinator.
    adnet::MobileAds::initialize([self, reconnect](const adnet::InitStatus* status) {
      initCompleted(self, status, reconnect);
    });
  } catch (const std::exception& e) {
    ads::log(std::string("Exception Generated") + e.what());
  }
  co_await nextFrame();
}

void All_AdsManager::HandleInitCompleteAction(const adnet::InitStatus* status) {
  initCompleted(refAs<All_AdsManager>(), status, false);
}

void All_AdsManager::HandleInitCompleteAction_Reconnect(const adnet::InitStatus* status) {
  initCompleted(refAs<All_AdsManager>(), status, true);
}

// Static because it runs on the network's thread, where the coordinator may already be gone: it
// touches only the class-wide flag and the handle. A null status means failure and leaves the flag
// as it was. Routines are started from the queued task because they belong to the main thread.
void All_AdsManager::initCompleted(Ref<All_AdsManager> self, const adnet::InitStatus* status,
                                   bool reconnect) {
  if (!status) {
    ads::log("Initialization failed.");
    return;
  }
  ads::log(reconnect ? "Initialization completed (reconnect)." : "Initialization completed.");
  _isInitialized = true;
  adnet::MobileAds::runOnMainThread([self, reconnect] {
    if (All_AdsManager* m = self.get())
      m->startRoutine(reconnect ? m->AdFormatsInit_Reconnect() : m->AdFormatsInit());
  });
}

// With 0.2 s between steps, the rect banner is requested at about 0.2 s, the banner at 0.4 s, the
// interstitial at 0.6 s, the app-open ad at 0.8 s, and analytics starts at 1.0 s. A missing
// manager is skipped but its pause remains. Rewarded and secondary ads wait for InitMainMenuADs.
Routine All_AdsManager::AdFormatsInit() {
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<RectBanner_AdManager>()) m->RequestRectBannerAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Banner_AdManager>()) m->RequestBannerAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Interstitial_AdManager>()) m->RequestAndLoadInterstitialAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<AppOpen_AdManager>()) m->RequestAndLoadAppOpenAd();
  subscribeAppState();
  co_await waitSeconds(kBetweenFormats);
  InitAnalytics();
  co_await nextFrame();
}

// Covers the main-menu formats and the adaptive banner too, since the connection may have been
// lost before they loaded. The loaded checks keep a ready ad from being requested again.
Routine All_AdsManager::AdFormatsInit_Reconnect() {
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<AdaptiveBanner_AdManager>(); m && !m->isAdaptiveBannerAdLoaded())
    m->RequestAdaptiveBannerAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<RectBanner_AdManager>(); m && !m->isRectBannerAdLoaded())
    m->RequestRectBannerAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Banner_AdManager>(); m && !m->isBannerAdLoaded()) m->RequestBannerAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Interstitial_AdManager>(); m && !m->isInterstitialAdLoaded)
    m->RequestAndLoadInterstitialAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Rewarded_AdManager>(); m && !m->isRewardedAdLoaded)
    m->RequestAndLoadRewardedAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Secondary_AdsManager>(); m && !m->rewardedSecondaryBool)
    m->initSecondary_ADs();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<AppOpen_AdManager>(); m && !m->isAppOpenAdLoaded)
    m->RequestAndLoadAppOpenAd();
  subscribeAppState();
  co_await nextFrame();
}

void All_AdsManager::InitAds_onMainMenu() {
  if (Init_MainMenuAds) return;
  startRoutine(InitMainMenuADs());
  // Set at once rather than when the routine ends, so a second call during the waits starts
  // nothing.
  Init_MainMenuAds = true;
}

Routine All_AdsManager::InitMainMenuADs() {
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Rewarded_AdManager>()) m->RequestAndLoadRewardedAd();
  co_await waitSeconds(kBetweenFormats);
  if (auto* m = manager<Secondary_AdsManager>()) m->initSecondary_ADs();
  co_await nextFrame();
}

void All_AdsManager::onFrame() {
  // The simulated networks answer what has come due by now, before the dispatcher step of
  // this frame hands their answers to the game.
  adnet::advanceTo(engine().time().realTime);
  watchConnectivity();
}

// Acts on changes only, and a change to any value but NotReachable counts as a reconnect. It does
// not look at _isInitialized: repeating the start-up is what requests the unloaded formats again.
// With a cooldown of 5 and the last decision at 100 s, a reconnect at 104 s is passed over and one
// at 106 s goes ahead.
void All_AdsManager::watchConnectivity() {
  const Reachability now = Device::reachability();
  if (now == previousReachability) return;
  previousReachability = now;
  if (now == Reachability::NotReachable) return;
  const double t = engine().gameTime();
  if (!(t - timeSinceLastAdRequest > adRequestCooldown)) return;
  if (Device::systemMemoryMb() > Init_RAM) startRoutine(InitAdsSDK_OnInternet());
  // Stamped even when the memory check refused the start-up, so the cooldown runs from the
  // decision, not from a request.
  timeSinceLastAdRequest = static_cast<float>(t);
}

void All_AdsManager::subscribeAppState() {
  Ref<All_AdsManager> self = refAs<All_AdsManager>();
  adnet::AppStateNotifier::subscribe(
      [self](adnet::AppState state) { appStateChanged(self, state); });
}

void All_AdsManager::OnAppStateChanged(adnet::AppState state) {
  appStateChanged(refAs<All_AdsManager>(), state);
}

void All_AdsManager::appStateChanged(Ref<All_AdsManager> self, adnet::AppState state) {
  ads::log(std::string("App State is ") + adnet::appStateName(state));
  adnet::MobileAds::runOnMainThread([self, state] {
    if (All_AdsManager* m = self.get()) m->appStateOnMain(state);
  });
}

// Every state but Background restores full volume. The app-open ad is then offered unless
// _AdShownCheckForAppOpen is set.
void All_AdsManager::appStateOnMain(adnet::AppState state) {
  if (state == adnet::AppState::Background) {
    AudioSource::setGlobalVolume(0);
    return;
  }
  AudioSource::setGlobalVolume(1);
  if (!_AdShownCheckForAppOpen)
    if (auto* m = manager<AppOpen_AdManager>()) m->ShowAppOpenAd();
}

void All_AdsManager::InitAnalytics() {
  // Answers on the analytics worker and stays there, as the service calls it.
  All_AdsManager* self = this;
  // The raw pointer is used only while the lock holds the component alive; once it is gone the
  // status is dropped, but collection is still enabled, as that needs no coordinator.
  std::weak_ptr<Component> alive = weak_from_this();
  adnet::Analytics::CheckAndFixDependenciesAsync([self, alive](adnet::DependencyStatus status) {
    if (auto keep = alive.lock()) self->dependencyStatus = status;
    if (status == adnet::DependencyStatus::Available) {
      adnet::Analytics& app = adnet::Analytics::DefaultInstance();
      ads::log("Enabling data collection.");
      app.SetAnalyticsCollectionEnabled(true);
    } else {
      if (ads::showLogs())
        logError(std::string("analytics: ") + adnet::dependencyStatusName(status));
    }
  });
}

// The primary network goes first and the secondary is the fallback. Clearing the secondary's flag
// after showing keeps the next call from counting on the same video.
void All_AdsManager::Show_InterstitialAds() {
  if (!Device::online()) return;
  auto* inter = manager<Interstitial_AdManager>();
  if (inter && inter->ready()) {
    inter->interstitialAd->Show();
    return;
  }
  auto* second = manager<Secondary_AdsManager>();
  if (second && adnet::VideoNetwork::IsInitialized() && second->interstitialSecondaryBool) {
    second->showPlacement(second->VIDEO_PLACEMENT);
    second->interstitialSecondaryBool = false;
    return;
  }
  ads::log("Interstitial ad is not ready yet.");
}

void All_AdsManager::Show_RewardedAds(std::function<void()> reward) {
  if (!Device::online()) return;
  auto* rewarded = manager<Rewarded_AdManager>();
  if (rewarded && rewarded->rewardedAd) {
    // Stored before Show, so the callback is in place whenever the payout arrives.
    rewarded->_RewardedCallback = std::move(reward);
    rewarded->rewardedAd->Show();
    return;
  }
  auto* second = manager<Secondary_AdsManager>();
  // The fallback needs the rewarded manager as well, because the reward is kept there for both
  // networks. If neither network is ready, or the device is offline, the reward is discarded
  // without being run.
  if (rewarded && second && adnet::VideoNetwork::IsInitialized() && second->rewardedSecondaryBool) {
    rewarded->_RewardedCallback = std::move(reward);
    second->showPlacement(second->REWARDED_VIDEO_PLACEMENT);
    second->rewardedSecondaryBool = false;
    return;
  }
  ads::log("Rewarded ad is not ready yet.");
}

void All_AdsManager::Show_RewardedAds2(std::function<void()> reward) {
  Show_RewardedAds(std::move(reward));
}

void All_AdsManager::LogEvent(std::string eventName) {
  if (!Device::online()) return;
  // A standard exception from the analytics service ends here as a log line and does not reach the
  // game code that reported the event.
  try {
    adnet::Analytics::LogEvent(eventName);
  } catch (const std::exception& e) {
    ads::log(std::string("Exception Generated") + e.what());
  }
  ads::log("Logging an Event: " + eventName);
}

GW_COMPONENT(All_AdsManager);

}  // namespace gw

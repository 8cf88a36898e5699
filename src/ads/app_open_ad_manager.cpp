/*
 * Loads one app-open ad at a time, offers it until it expires, and replaces it once it is
 * dismissed or fails to present. RequestAndLoadAppOpenAd starts a load, whose result reaches
 * OnAppOpenAdLoad on the network's thread and is stored there with its expiry under adMutex_.
 * ShowAppOpenAd attaches the handlers and presents the stored ad. A dismissal requests the next id
 * at once, while a presentation failure requests the same id after a delay.
 */
#include "ads/app_open_ad_manager.h"

#include "ads/ad_support.h"
#include "ads/all_ads_manager.h"
#include "engine/core/instance.h"
#include "engine/core/reflection.h"

namespace gw {

void AppOpen_AdManager::describe(TypeBuilder& t) {
  t.field("appOpenAdUnitIDs", &AppOpen_AdManager::appOpenAdUnitIDs)
      .field("_appOpenCount", &AppOpen_AdManager::_appOpenCount)
      .field("isShowingAppOpenAd", &AppOpen_AdManager::isShowingAppOpenAd)
      .field("RAM_CHECK", &AppOpen_AdManager::RAM_CHECK)
      .field("Ad_Orientation", &AppOpen_AdManager::Ad_Orientation)
      .op("RequestAndLoadAppOpenAd", &AppOpen_AdManager::RequestAndLoadAppOpenAd)
      .op("ShowAppOpenAd", &AppOpen_AdManager::ShowAppOpenAd);
}

void AppOpen_AdManager::onStart() {
  if (!ads::takeInstance(Instance, *this)) return;
  if (All_AdsManager* c = All_AdsManager::Instance.get().get(); c && c->isTestAds)
    ads::useTestIds(appOpenAdUnitIDs, adnet::test_ids::kAppOpen);
}

void AppOpen_AdManager::onDestroy() { releaseInstance(Instance, *this); }

void AppOpen_AdManager::RequestAndLoadAppOpenAd() {
  ads::log("Requesting App Open ad.");
  if (!ads::canRequest(RAM_CHECK)) return;
  // Only the exact text "Portrait" selects portrait; "portrait" or an empty string gives
  // landscape.
  auto orientation = Ad_Orientation == "Portrait" ? adnet::ScreenOrientation::Portrait
                                                  : adnet::ScreenOrientation::Landscape;
  // The callback runs on the network's thread and may outlive this manager: it holds a handle,
  // and a component is only reached through it while its scene object stands.
  std::weak_ptr<Component> self = weak_from_this();
  adnet::AppOpenAd::Load(
      ads::unitIdAt(appOpenAdUnitIDs, _appOpenCount, "AppOpen_AdManager"), orientation,
      [self, this](std::shared_ptr<adnet::AppOpenAd> ad, const adnet::AdError* error) {
        if (auto keep = self.lock()) OnAppOpenAdLoad(std::move(ad), error);
      });
}

void AppOpen_AdManager::OnAppOpenAdLoad(std::shared_ptr<adnet::AppOpenAd> ad,
                                        const adnet::AdError* error) {
  if (error || !ad) {
    ads::log("App Open ad failed to load with error: " + (error ? error->message : std::string()));
    return;
  }
  ads::log("App Open ad loaded. Please background the app and return.");
  {
    // Ad and expiry change under one lock, so IsAppOpenAdAvailable never tests a new ad against an
    // old deadline. An ad stored at 10:00 is offered until just before 14:00.
    std::lock_guard lock(adMutex_);
    appOpenAd_ = std::move(ad);
    appOpenExpireTime_ = Device::now() + APPOPEN_TIMEOUT;
  }
  isAppOpenAdLoaded = true;
}

// Returns a shared copy, so the ad stays alive for the caller even if a load on the network's
// thread replaces appOpenAd_ meanwhile.
std::shared_ptr<adnet::AppOpenAd> AppOpen_AdManager::heldAd() const {
  std::lock_guard lock(adMutex_);
  return appOpenAd_;
}

std::chrono::system_clock::time_point AppOpen_AdManager::appOpenExpireTime() const {
  std::lock_guard lock(adMutex_);
  return appOpenExpireTime_;
}

// isShowingAppOpenAd is a plain bool that the main thread writes without the lock, so this has to
// be called on the main thread too.
bool AppOpen_AdManager::IsAppOpenAdAvailable() const {
  std::lock_guard lock(adMutex_);
  return !isShowingAppOpenAd && appOpenAd_ && Device::now() < appOpenExpireTime_;
}

void AppOpen_AdManager::ShowAppOpenAd() {
  if (!Device::online() || !IsAppOpenAdAvailable()) return;
  std::shared_ptr<adnet::AppOpenAd> ad = heldAd();
  ad->OnAdFullScreenContentOpened = [this, self = weak_from_this()] {
    // Presented: on the network's thread, as the network reports it.
    auto keep = self.lock();
    if (!keep) return;
    appOpenRetryAttempt = 0;
    ads::log("App Open ad opened.");
  };
  ad->OnAdFullScreenContentClosed = ads::onMain(*this, [](AppOpen_AdManager& m) { m.dismissed(); });
  ad->OnAdFullScreenContentFailed =
      ads::onMain(*this, [](AppOpen_AdManager& m, adnet::AdError e) { m.failedToPresent(e); });
  ad->OnAdImpressionRecorded = [] { ads::log("App Open ad recorded an impression."); };
  ad->OnAdPaid = [](adnet::AdValue v) {
    ads::log(ads::paidLine("App Open ad received a paid event.", v));
  };
  // Raised before Show, so a second call is turned away until dismissed or failedToPresent lowers
  // it.
  isShowingAppOpenAd = true;
  ad->Show();
}

// Takes the pointer out under the lock but calls Destroy after releasing it, so the network's code
// does not run there while adMutex_, which is not recursive, is held.
void AppOpen_AdManager::forgetAd() {
  std::shared_ptr<adnet::AppOpenAd> ad;
  {
    std::lock_guard lock(adMutex_);
    ad = std::move(appOpenAd_);
    appOpenAd_ = nullptr;
  }
  if (ad) ad->Destroy();
}

void AppOpen_AdManager::dismissed() {
  ads::log("App Open ad dismissed.");
  isShowingAppOpenAd = false;
  forgetAd();
  ++_appOpenCount;
  // With three ids the index goes 0, 1, 2, 0. It has to move before the request below, which reads
  // it.
  if (_appOpenCount >= static_cast<int>(appOpenAdUnitIDs.size())) _appOpenCount = 0;
  RequestAndLoadAppOpenAd();
}

void AppOpen_AdManager::failedToPresent(adnet::AdError e) {
  ads::log("App Open ad failed to present with error: " + e.message);
  isShowingAppOpenAd = false;
  isAppOpenAdLoaded = false;
  forgetAd();
  ++appOpenRetryAttempt;
  schedule("RequestAndLoadAppOpenAd", ads::backoffSeconds(appOpenRetryAttempt));
}

GW_COMPONENT(AppOpen_AdManager);

}  // namespace gw

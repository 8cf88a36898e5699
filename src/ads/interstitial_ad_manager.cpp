/*
 * Keeps one interstitial loaded ahead of need and replaces it after it closes or fails.
 * RequestAndLoadInterstitialAd builds a new ad object and routes its load, open, fail and close
 * events to private handlers on the main thread. These keep the retry count and id index, and
 * raise All_AdsManager::_AdShownCheckForAppOpen, shared with the rewarded manager, while the ad is
 * open. Both show operations need a connection and a ready ad.
 */
#include "ads/interstitial_ad_manager.h"

#include "ads/ad_support.h"
#include "ads/all_ads_manager.h"
#include "engine/core/engine.h"
#include "engine/core/instance.h"
#include "engine/core/reflection.h"

namespace gw {

void Interstitial_AdManager::describe(TypeBuilder& t) {
  t.field("interstitialAdUnitIDs", &Interstitial_AdManager::interstitialAdUnitIDs)
      .field("_interstitialCount", &Interstitial_AdManager::_interstitialCount)
      .field("interstitialRetryAttempt", &Interstitial_AdManager::interstitialRetryAttempt)
      .field("isInterstitialAdLoaded", &Interstitial_AdManager::isInterstitialAdLoaded)
      .field("RAM_CHECK", &Interstitial_AdManager::RAM_CHECK)
      .op("RequestAndLoadInterstitialAd", &Interstitial_AdManager::RequestAndLoadInterstitialAd)
      .op("ShowInterstitialAd", &Interstitial_AdManager::ShowInterstitialAd)
      .op("Show_SplashInterstitialAd", &Interstitial_AdManager::Show_SplashInterstitialAd)
      .op("DestroyInterstitialAd", &Interstitial_AdManager::DestroyInterstitialAd);
}

void Interstitial_AdManager::onStart() {
  if (!ads::takeInstance(Instance, *this)) return;
  if (All_AdsManager* c = All_AdsManager::Instance.get().get(); c && c->isTestAds)
    ads::useTestIds(interstitialAdUnitIDs, adnet::test_ids::kInterstitial);
  // Static, so it outlasts a single manager and each new holder of Instance has to reset it. A
  // duplicate has already returned above and leaves it alone.
  SplashIntersetialIsDone = false;
}

void Interstitial_AdManager::onDestroy() { releaseInstance(Instance, *this); }

void Interstitial_AdManager::RequestAndLoadInterstitialAd() {
  ads::log("Requesting Interstitial ad.");
  // A refusal comes before the old ad is destroyed, so one already loaded can still be shown.
  if (!ads::canRequest(RAM_CHECK)) return;
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = std::make_shared<adnet::InterstitialAd>(
      ads::unitIdAt(interstitialAdUnitIDs, _interstitialCount, "Interstitial_AdManager"));
  auto& ad = *interstitialAd;
  ad.OnAdLoaded = ads::onMain(*this, [](Interstitial_AdManager& m) { m.loaded(); });
  ad.OnAdFailedToLoad =
      ads::onMain(*this, [](Interstitial_AdManager& m, adnet::AdError e) { m.failedToLoad(e); });
  ad.OnAdFullScreenContentOpened =
      ads::onMain(*this, [](Interstitial_AdManager& m) { m.opening(); });
  ad.OnAdFullScreenContentFailed =
      ads::onMain(*this, [](Interstitial_AdManager& m, adnet::AdError) { m.failedToShow(); });
  ad.OnAdFullScreenContentClosed =
      ads::onMain(*this, [](Interstitial_AdManager& m) { m.closed(); });
  ad.OnAdImpressionRecorded = [] { ads::log("Interstitial ad recorded an impression."); };
  ad.OnAdPaid = [](adnet::AdValue v) {
    ads::log(ads::paidLine("Interstitial ad received a paid event.", v));
  };
  ad.LoadAd();
}

void Interstitial_AdManager::loaded() {
  ads::log("Interstitial ad loaded.");
  isInterstitialAdLoaded = true;
  isSplashInterstitialAdLoaded = true;
  All_AdsManager::_AdShownCheckForAppOpen = false;
  interstitialRetryAttempt = 0;
}

void Interstitial_AdManager::failedToLoad(adnet::AdError e) {
  ads::log("Interstitial ad failed to load with error: " + e.message);
  isInterstitialAdLoaded = false;
  All_AdsManager::_AdShownCheckForAppOpen = false;
  ++interstitialRetryAttempt;
  // Only closed() moves _interstitialCount, so the retry asks for the same id. The name has to
  // match the operation registered in describe.
  schedule("RequestAndLoadInterstitialAd", ads::backoffSeconds(interstitialRetryAttempt));
}

void Interstitial_AdManager::opening() {
  ads::log("Interstitial ad opening.");
  All_AdsManager::_AdShownCheckForAppOpen = true;
}

void Interstitial_AdManager::failedToShow() {
  ads::log("Interstitial ad failed to show.");
  isInterstitialAdLoaded = false;
  All_AdsManager::_AdShownCheckForAppOpen = false;
  // Requests at once with the same id; if that load fails too, failedToLoad takes over with its
  // delays.
  RequestAndLoadInterstitialAd();
}

void Interstitial_AdManager::closed() {
  ads::log("Interstitial ad closed.");
  All_AdsManager::_AdShownCheckForAppOpen = false;
  ++_interstitialCount;
  // Wraps to 1; a list of a single id stays on it rather than running past its end.
  const int n = static_cast<int>(interstitialAdUnitIDs.size());
  // With three ids the index runs 0, 1, 2, 1, 2; with one id or none it stays 0.
  if (_interstitialCount >= n) _interstitialCount = n > 1 ? 1 : 0;
  // In scene 0 the first close only marks the splash as done. A later close there, or a close in
  // another scene, goes on to load the next ad.
  if (engine().sceneIndex() == 0 && !SplashIntersetialIsDone) {
    SplashIntersetialIsDone = true;
    return;
  }
  SplashIntersetialIsDone = true;
  RequestAndLoadInterstitialAd();
}

void Interstitial_AdManager::ShowInterstitialAd() {
  if (!Device::online()) return;
  // Asks the ad object itself rather than isInterstitialAdLoaded, which holds only the last load
  // result or failure to show.
  if (ready()) {
    interstitialAd->Show();
    return;
  }
  ads::log("Interstitial ad is not ready yet.");
}

void Interstitial_AdManager::Show_SplashInterstitialAd() {
  if (!Device::online()) return;
  if (ready() && !All_AdsManager::Show_SplashInterstitial) {
    // Set only once an ad is ready, so a call that finds none does not use up the splash showing.
    // While it is set, further calls end at the log line below, even with an ad loaded.
    All_AdsManager::Show_SplashInterstitial = true;
    interstitialAd->Show();
    return;
  }
  ads::log("Interstitial ad is not ready yet.");
}

void Interstitial_AdManager::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
}

GW_COMPONENT(Interstitial_AdManager);

}  // namespace gw

/*
 * Loads a rewarded video, shows it and pays the reward waiting in _RewardedCallback.
 * RequestAndLoadRewardedAd creates the ad object and routes its events to the main thread, where
 * the handlers keep the counters and flags and start the next request after a close or failure.
 * Payment takes a separate path: the network's earned event leads to GrantReward, which takes the
 * callback and runs it. Whoever wants a reward therefore has to set _RewardedCallback before the
 * video pays out.
 */
#include "ads/rewarded_ad_manager.h"

#include "ads/ad_support.h"
#include "ads/all_ads_manager.h"
#include "engine/core/instance.h"
#include "engine/core/reflection.h"

namespace gw {

void Rewarded_AdManager::describe(TypeBuilder& t) {
  t.field("rewardedAdUnitIDs", &Rewarded_AdManager::rewardedAdUnitIDs)
      .field("_RewardedCount", &Rewarded_AdManager::_RewardedCount)
      .field("rewardedRetryAttempt", &Rewarded_AdManager::rewardedRetryAttempt)
      .field("isRewardedAdLoaded", &Rewarded_AdManager::isRewardedAdLoaded)
      .field("RAM_CHECK", &Rewarded_AdManager::RAM_CHECK)
      .op("RequestAndLoadRewardedAd", &Rewarded_AdManager::RequestAndLoadRewardedAd)
      .op("ShowRewardedAd", &Rewarded_AdManager::ShowRewardedAd)
      .op("GrantReward", &Rewarded_AdManager::GrantReward);
}

void Rewarded_AdManager::onStart() {
  if (!ads::takeInstance(Instance, *this)) return;
  if (All_AdsManager* c = All_AdsManager::Instance.get().get(); c && c->isTestAds)
    ads::useTestIds(rewardedAdUnitIDs, adnet::test_ids::kRewarded);
}

void Rewarded_AdManager::onDestroy() { releaseInstance(Instance, *this); }

void Rewarded_AdManager::RequestAndLoadRewardedAd() {
  ads::log("Requesting Rewarded ad.");
  if (!ads::canRequest(RAM_CHECK)) return;
  rewardedAd = std::make_shared<adnet::RewardedAd>(
      ads::unitIdAt(rewardedAdUnitIDs, _RewardedCount, "Rewarded_AdManager"));
  auto& ad = *rewardedAd;
  ad.OnAdLoaded = ads::onMain(*this, [](Rewarded_AdManager& m) { m.loaded(); });
  ad.OnAdFailedToLoad =
      ads::onMain(*this, [](Rewarded_AdManager& m, adnet::AdError) { m.failedToLoad(); });
  ad.OnAdFullScreenContentOpened = ads::onMain(*this, [](Rewarded_AdManager& m) { m.opening(); });
  ad.OnAdFullScreenContentFailed =
      ads::onMain(*this, [](Rewarded_AdManager& m, adnet::AdError e) { m.failedToShow(e); });
  ad.OnAdFullScreenContentClosed = ads::onMain(*this, [](Rewarded_AdManager& m) { m.closed(); });
  ad.OnAdImpressionRecorded = [] { ads::log("Reward ad recorded an impression."); };
  ad.OnAdPaid = [](adnet::AdValue v) {
    ads::log(ads::paidLine("Rewarded ad received a paid event.", v));
  };
  auto grant = ads::onMain(*this, [](Rewarded_AdManager& m) { m.GrantReward(); });
  // Only the log line runs where the network raises the event; grant moves the payment to the main
  // thread. It is captured by copy because the local variable ends with this method.
  ad.OnUserEarnedReward = [grant](adnet::Reward r) {
    ads::log("User earned Reward ad reward: " + std::to_string(r.amount));
    grant();
  };
  ad.LoadAd();
}

void Rewarded_AdManager::loaded() {
  ads::log("Reward ad loaded.");
  isRewardedAdLoaded = true;
  All_AdsManager::_AdShownCheckForAppOpen = false;
  rewardedRetryAttempt = 0;
}

void Rewarded_AdManager::failedToLoad() {
  ads::log("Reward ad failed to load.");
  isRewardedAdLoaded = false;
  All_AdsManager::_AdShownCheckForAppOpen = false;
  // Raised before the delay is computed, so the first failure passes 1; loaded() sets it back to
  // 0.
  ++rewardedRetryAttempt;
  schedule("RequestAndLoadRewardedAd", ads::backoffSeconds(rewardedRetryAttempt));
}

void Rewarded_AdManager::opening() {
  ads::log("Reward ad opening.");
  // Stays true until closed or failedToShow lowers it; the interstitial manager writes the same
  // flag.
  All_AdsManager::_AdShownCheckForAppOpen = true;
}

void Rewarded_AdManager::failedToShow(adnet::AdError e) {
  ads::log("Reward ad failed to show with error: " + e.message);
  isRewardedAdLoaded = false;
  All_AdsManager::_AdShownCheckForAppOpen = false;
  RequestAndLoadRewardedAd();
}

void Rewarded_AdManager::closed() {
  ads::log("Reward ad closed.");
  ++_RewardedCount;
  // Wraps to 0, unlike the interstitial index: three ids give 0, 1, 2, 0. It moves before the
  // request below, which reads it.
  if (_RewardedCount >= static_cast<int>(rewardedAdUnitIDs.size())) _RewardedCount = 0;
  All_AdsManager::_AdShownCheckForAppOpen = false;
  RequestAndLoadRewardedAd();
}

void Rewarded_AdManager::GrantReward() {
  // With no callback waiting, only the log line is written, so a repeated grant pays nothing more.
  if (_RewardedCallback) {
    // Cleared before it runs: a reward that asks for another video keeps the new request.
    auto reward = std::move(_RewardedCallback);
    // A moved-from std::function has unspecified content, so this assignment is what guarantees
    // that it is empty.
    _RewardedCallback = nullptr;
    reward();
  }
  ads::log("RewardedAd Reward received");
}

void Rewarded_AdManager::ShowRewardedAd() {
  if (!Device::online()) return;
  if (rewardedAd) {
    rewardedAd->Show();
    return;
  }
  ads::log("Rewarded ad is not ready yet.");
}

GW_COMPONENT(Rewarded_AdManager);

}  // namespace gw

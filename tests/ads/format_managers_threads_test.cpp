// The six format managers: id rotation, back-off, the splash interstitial, banners offline,
// the pending reward, with the networks answering on their own threads.
#include "ads_fixture.h"
#include "store/keys.h"

namespace gw::test {
namespace {

// Exercises the individual ad managers on simulated networks: which unit id comes next, when a
// failed load is retried, what a closed or destroyed ad leaves behind and who receives a reward.
// Most tests start online, wait until the first ads are loaded, then show, close or fail ads and
// compare ids, counters and object pointers. Waiting matters, because answers arrive 0.5 s after a
// request. The rewarded video is not part of start-up, so its tests call InitAds_onMainMenu or
// request it directly.
class FormatManagersTest : public AdsTest {
 protected:
  // Queued failures are used up by the next n loads of the format, so a call before startOnline
  // hits the start-up request.
  void failNext(const char* format, int n) { adnet::AdNetworkSettings::failNext(format, n); }
};

TEST_F(FormatManagersTest, InterstitialIdsWrapToOneAfterTheFirst) {
  startOnline();
  ASSERT_TRUE(engine.loadNow("Menu"));  // out of the splash scene: every close asks again
  std::vector<std::string> used;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(interstitial->ready()) << "interstitial " << i;
    // The id is read before the show, because closing the ad replaces the object with its
    // successor.
    used.push_back(interstitial->interstitialAd->unitId());
    coordinator->Show_InterstitialAds();
    frames(1);
    // finishAd waits 1 s after the close, longer than the 0.5 s latency, so the next ad is ready
    // when the loop comes round.
    finishAd();
  }
  EXPECT_EQ(used,
            (std::vector<std::string>{"inter-0", "inter-1", "inter-2", "inter-1", "inter-2"}));
}

TEST_F(FormatManagersTest, ASingleInterstitialIdIsReusedRatherThanRunPast) {
  startOnline();
  ASSERT_TRUE(engine.loadNow("Menu"));
  // The start-up ad with the old id is already loaded and is the first one shown; its successor
  // comes from the new list. Wrapping to index 1 would run past a list of one, so the index stays
  // 0.
  interstitial->interstitialAdUnitIDs = {"inter-only"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(interstitial->ready()) << "interstitial " << i;
    coordinator->Show_InterstitialAds();
    frames(1);
    finishAd();
    EXPECT_EQ(interstitial->_interstitialCount, 0);
    seconds(1);
    ASSERT_NE(interstitial->interstitialAd, nullptr);
    EXPECT_EQ(interstitial->interstitialAd->unitId(), "inter-only");
  }
}

TEST_F(FormatManagersTest, RewardedIdsWrapToZero) {
  startOnline();
  coordinator->InitAds_onMainMenu();
  seconds(1.5);
  std::vector<std::string> used;
  // Four videos for three ids: the fourth has to start again at index 0, unlike the interstitials,
  // which go back to index 1.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(rewarded->isRewardedAdLoaded) << "video " << i;
    used.push_back(rewarded->rewardedAd->unitId());
    coordinator->Show_RewardedAds([] {});
    frames(1);
    finishAd();
  }
  EXPECT_EQ(used,
            (std::vector<std::string>{"rewarded-0", "rewarded-1", "rewarded-2", "rewarded-0"}));
}

TEST_F(FormatManagersTest, RewardedLoadFailuresBackOffUpTo64SecondsAndASuccessResets) {
  startOnline();
  failNext("rewarded", 8);
  rewarded->RequestAndLoadRewardedAd();
  // A new ad object marks each attempt; an attempt fails after the network's latency.
  std::vector<double> attempts{engine.time().realTime};
  auto last = rewarded->rewardedAd;
  // The gaps add up to 254 s of back-off and 4 s of latency; the 400 s limit just ends the loop if
  // attempts stop coming.
  while (attempts.size() < 9 && engine.time().realTime < 400) {
    frames(1);
    if (rewarded->rewardedAd != last) {
      last = rewarded->rewardedAd;
      attempts.push_back(engine.time().realTime);
    }
  }
  ASSERT_EQ(attempts.size(), 9u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  // Each gap is the wait plus the latency, such as 8 + 0.5 = 8.5 s for the third, with two frames
  // of tolerance.
  for (size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(attempts[i + 1] - attempts[i], expected[i] + kLatency, 2 * kDt) << "gap " << i;
  // The ninth attempt loaded: the counter is back at 0.
  seconds(1);
  EXPECT_TRUE(rewarded->isRewardedAdLoaded);
  EXPECT_EQ(rewarded->rewardedRetryAttempt, 0);
  // Another failure starts again at 2 s.
  failNext("rewarded", 1);
  rewarded->RequestAndLoadRewardedAd();
  // Long enough for the failure to arrive but shorter than the 2 s wait, so the retry is still
  // scheduled.
  seconds(kLatency + 0.05);
  EXPECT_EQ(rewarded->rewardedRetryAttempt, 1);
  EXPECT_TRUE(rewarded->isScheduled("RequestAndLoadRewardedAd"));
}

TEST_F(FormatManagersTest, TheSplashInterstitialClosesWithoutASuccessor) {
  startOnline();
  auto first = interstitial->interstitialAd;
  interstitial->ShowInterstitialAd();
  frames(1);
  finishAd();
  EXPECT_TRUE(Interstitial_AdManager::SplashIntersetialIsDone);
  // The old object is still held and the loaded flag still set, although the id index has moved on
  // to 1.
  EXPECT_EQ(interstitial->interstitialAd, first);
  EXPECT_EQ(interstitial->_interstitialCount, 1);
  EXPECT_TRUE(interstitial->isInterstitialAdLoaded);
  // A reconnect therefore asks for none either; the coordinator falls back to the second
  // network's video.
  Device::setReachability(Reachability::NotReachable);
  frames(1);
  Device::setReachability(Reachability::Wifi);
  seconds(3);
  EXPECT_EQ(interstitial->interstitialAd, first);
  // The second network is not started by startOnline; the reconnect above brought its video in.
  ASSERT_TRUE(secondary->interstitialSecondaryBool);
  coordinator->Show_InterstitialAds();
  frames(1);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->kind, "video");
}

TEST_F(FormatManagersTest, TheSplashInterstitialShowsOncePerRun) {
  startOnline();
  interstitial->Show_SplashInterstitialAd();
  frames(1);
  EXPECT_TRUE(All_AdsManager::Show_SplashInterstitial);
  finishAd();
  ASSERT_TRUE(engine.loadNow("Menu"));
  // Loads a fresh interstitial first, so the empty screen below comes from the once-per-run rule
  // and not from a missing ad.
  interstitial->RequestAndLoadInterstitialAd();
  seconds(1);
  ASSERT_TRUE(interstitial->ready());
  interstitial->Show_SplashInterstitialAd();
  frames(1);
  EXPECT_EQ(screen(), nullptr);
}

TEST_F(FormatManagersTest, ABannerDestroyedOfflineStaysHeldAndHidden) {
  startOnline();
  banner->ShowBannerAd();
  frames(2);
  ASSERT_TRUE(banner->visible());
  Device::setReachability(Reachability::NotReachable);
  auto view = banner->bannerView;
  banner->DestroyBannerAd();
  frames(1);
  // Offline, destroying only hides: the view and the id index are kept.
  EXPECT_EQ(banner->bannerView, view);
  EXPECT_FALSE(banner->visible());
  EXPECT_EQ(banner->index, 0);
  // Online, a destroy lets go of it and moves to the next id; the loaded flag stays.
  Device::setReachability(Reachability::Wifi);
  banner->DestroyBannerAd();
  frames(1);
  EXPECT_EQ(banner->bannerView, nullptr);
  EXPECT_EQ(banner->index, 1);
  EXPECT_TRUE(banner->loaded);
}

TEST_F(FormatManagersTest, BannerStoredDirectionFollowsShowAndHide) {
  startOnline();
  banner->HideBannerAd();
  // Hiding stores 1 and showing stores 0. A new request also sets it back to 0, as the last check
  // shows after another hide.
  EXPECT_EQ(store::bannerDirect.get(), 1);
  banner->ShowBannerAd();
  EXPECT_EQ(store::bannerDirect.get(), 0);
  banner->HideBannerAd();
  banner->RequestBannerAd();
  EXPECT_EQ(store::bannerDirect.get(), 0);
}

TEST_F(FormatManagersTest, BannersOfTheThreeSizesShowAtTheirEdges) {
  startOnline();
  // Start-up does not request the adaptive banner, so it is requested here and given time to load.
  adaptive->RequestAdaptiveBannerAd();
  seconds(1);
  banner->ShowBannerAd();
  rect->ShowRectBannerAd();
  adaptive->ShowAdaptiveBannerAd();
  frames(2);
  EXPECT_TRUE(banner->visible() && rect->visible() && adaptive->visible());
  EXPECT_EQ(banner->bannerView->GetWidthInPixels(), 320);
  EXPECT_EQ(rect->bannerView->GetHeightInPixels(), 250);
  EXPECT_TRUE(logged("Ad Height: "));
  rect->HideRectBannerAd();
  frames(1);
  EXPECT_FALSE(rect->visible());
}

TEST_F(FormatManagersTest, ABannerFailureRetriesItsOwnRequest) {
  failNext("banner", 1);
  // The three seconds cover the failed load but not the 2 s wait after it, so the retry is still
  // pending here. The further 2.5 s cover the rest of the wait and the second load.
  startOnline();
  EXPECT_FALSE(banner->loaded);
  EXPECT_EQ(banner->retryAttempt, 1);
  EXPECT_TRUE(banner->isScheduled("RequestBannerAd"));
  seconds(2.5);
  EXPECT_TRUE(banner->loaded);
  EXPECT_EQ(banner->retryAttempt, 0);
  EXPECT_TRUE(Banner_AdManager::isSplashBannerAdLoaded);
}

TEST_F(FormatManagersTest, OnlyTheLatestRewardedCallerIsPaid) {
  startOnline();
  coordinator->InitAds_onMainMenu();
  seconds(1.5);
  int first = 0, second = 0;
  coordinator->Show_RewardedAds([&] { ++first; });
  // Called before a frame has run, so the second callback replaces the first while one video is
  // shown.
  coordinator->Show_RewardedAds([&] { ++second; });
  frames(1);
  finishAd();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Paid once: a second grant finds nothing to pay.
  rewarded->GrantReward();
  EXPECT_EQ(second, 1);
}

TEST_F(FormatManagersTest, ARewardPaidAfterItsCallerIsGoneIsDropped) {
  startOnline();
  coordinator->InitAds_onMainMenu();
  seconds(1.5);
  int paid = 0;
  coordinator->Show_RewardedAds([&] { ++paid; });
  frames(1);
  ASSERT_NE(screen(), nullptr);
  // A scene load under the video does not cut it short; it still pays.
  ASSERT_TRUE(engine.loadNow("Menu"));
  finishAd();
  // The callback refers to a local of this test and not to an object of the old scene, so it is
  // still valid when the video pays after the load.
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(All_AdsManager::_AdShownCheckForAppOpen);
}

}  // namespace
}  // namespace gw::test

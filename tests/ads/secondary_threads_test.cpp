// The second network: start-up once, its two videos as the coordinator's fallback, and what
// each way a video ends leads to.
#include "ads_fixture.h"

namespace gw::test {
namespace {

class SecondaryTest : public AdsTest {
 protected:
  // The primary network has no rewarded video or interstitial to offer; the second one has.
  void startWithOnlyTheSecondNetwork() {
    adnet::AdNetworkSettings::failNext("interstitial", 1);
    createAds();
    seconds(2.5);
    interstitial->cancelScheduled("RequestAndLoadInterstitialAd");
    ASSERT_FALSE(interstitial->ready());
    secondary->initSecondary_ADs();
    seconds(1.5);
    ASSERT_TRUE(secondary->rewardedSecondaryBool);
    ASSERT_TRUE(secondary->interstitialSecondaryBool);
  }
};

TEST_F(SecondaryTest, AWatchedRewardedVideoPaysOnceAndLoadsAgain) {
  startWithOnlyTheSecondNetwork();
  int paid = 0;
  coordinator->Show_RewardedAds([&] { ++paid; });
  EXPECT_FALSE(secondary->rewardedSecondaryBool);
  frames(1);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->kind, "rewardedvideo");
  // The show start marks it ready again and the game's ad as showing.
  EXPECT_TRUE(secondary->rewardedSecondaryBool);
  EXPECT_TRUE(All_AdsManager::_AdShownCheckForAppOpen);
  finishAd();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(All_AdsManager::_AdShownCheckForAppOpen);
  EXPECT_EQ(countLogged("Load Success: Rewarded_Video"), 2);
}

TEST_F(SecondaryTest, ASkippedRewardedVideoPaysNothingAndIsNotLoadedAgain) {
  startWithOnlyTheSecondNetwork();
  int paid = 0;
  coordinator->Show_RewardedAds([&] { ++paid; });
  frames(2);
  ASSERT_NE(screen(), nullptr);
  screen()->SkipAd();
  seconds(1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(countLogged("Load Success: Rewarded_Video"), 1);
  // Still marked ready from the show start: the next fallback asks and the network refuses.
  ASSERT_TRUE(secondary->rewardedSecondaryBool);
  coordinator->Show_RewardedAds([&] { ++paid; });
  frames(2);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_TRUE(logged("Show Failed: Rewarded_Video [NOT_READY]"));
  EXPECT_FALSE(All_AdsManager::_AdShownCheckForAppOpen);
  EXPECT_EQ(paid, 0);
}

TEST_F(SecondaryTest, AFailedRewardedLoadIsNotRetried) {
  adnet::AdNetworkSettings::failNext("rewardedvideo", 1);
  createAds();
  seconds(2.5);
  secondary->initSecondary_ADs();
  seconds(3);
  EXPECT_FALSE(secondary->rewardedSecondaryBool);
  EXPECT_TRUE(secondary->interstitialSecondaryBool);
  EXPECT_TRUE(logged("Load Failed: [TIMEOUT:Rewarded_Video] Network error."));
  EXPECT_FALSE(All_AdsManager::_AdShownCheckForAppOpen);
  seconds(70);
  EXPECT_FALSE(secondary->rewardedSecondaryBool);
}

TEST_F(SecondaryTest, AnInterstitialVideoLoadsAgainOnlyWhenSkipped) {
  startWithOnlyTheSecondNetwork();
  coordinator->Show_InterstitialAds();
  frames(1);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->kind, "video");
  seconds(6);  // watched to the end
  EXPECT_EQ(screen(), nullptr);
  seconds(1);
  EXPECT_EQ(countLogged("Load Success: Interstitial_Video"), 1);
  // Marked ready by its show start, but not loaded: shown again, it fails.
  secondary->interstitialSecondaryBool = true;
  adnet::VideoNetwork::Load(secondary->VIDEO_PLACEMENT, nullptr);
  seconds(1);
  coordinator->Show_InterstitialAds();
  frames(1);
  ASSERT_NE(screen(), nullptr);
  seconds(3.1);  // its skip appears after the interstitial wait
  ASSERT_TRUE(screen()->skippable);
  screen()->SkipAd();
  seconds(1);
  EXPECT_EQ(countLogged("Load Success: Interstitial_Video"), 2);
}

TEST_F(SecondaryTest, StartsOncePerRunEvenAfterAFailure) {
  adnet::AdSettings s = adnet::AdNetworkSettings::get();
  s.secondaryInitFails = true;
  adnet::AdNetworkSettings::set(s);
  createAds();
  seconds(1);
  secondary->initSecondary_ADs();
  seconds(1);
  EXPECT_TRUE(logged("Init Failed: [INTERNAL_ERROR]: "));
  EXPECT_TRUE(secondary->init_SecondaryADsBool);
  s.secondaryInitFails = false;
  adnet::AdNetworkSettings::set(s);
  secondary->initSecondary_ADs();
  seconds(1);
  EXPECT_FALSE(logged("Init Success"));
  EXPECT_FALSE(adnet::VideoNetwork::IsInitialized());
}

struct NeverStarted {
  const char* name;
  bool offline;
  int memoryMb;
};

TEST_F(SecondaryTest, NeverStartsOfflineOrWithTooLittleMemory) {
  for (const NeverStarted& c :
       {NeverStarted{"offline", true, 4096}, NeverStarted{"memory", false, 1000}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    createAds();
    seconds(2.5);
    if (c.offline) Device::setReachability(Reachability::NotReachable);
    Device::setSystemMemoryMb(c.memoryMb);
    secondary->initSecondary_ADs();
    seconds(1);
    EXPECT_FALSE(secondary->init_SecondaryADsBool);
    Device::setReachability(Reachability::Wifi);
    interstitial->interstitialAd.reset();
    coordinator->Show_InterstitialAds();
    EXPECT_TRUE(logged("Interstitial ad is not ready yet."));
  }
}

TEST_F(SecondaryTest, AnEndNeitherSkippedNorCompletedLoadsNothing) {
  startWithOnlyTheSecondNetwork();
  coordinator->Show_InterstitialAds();
  frames(2);
  ASSERT_NE(screen(), nullptr);
  screen()->object().destroy();  // torn down under the player: the network reports neither end
  seconds(1);
  EXPECT_TRUE(logged("did not finish because of an error"));
  EXPECT_EQ(countLogged("Load Success: Interstitial_Video"), 1);
  EXPECT_FALSE(All_AdsManager::_AdShownCheckForAppOpen);
}

}  // namespace
}  // namespace gw::test

// The coordinator: start-up order, quality tiers, the connectivity watch and its cool-down,
// the app state, the entry points and analytics, on the simulated networks' threads.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "engine/media/audio_source.h"
#include "platform/adnet/net_worker.h"

namespace gw::test {
namespace {

// Runs the ads coordinator together with its managers against simulated networks and checks what
// it starts, when and under which conditions. Tests set device memory, reachability or network
// settings first, build the ads object through the fixture, then advance simulated time and read
// the managers' public state, the log and the ad screen. Settings that affect start-up must be in
// place before createAds or startOnline. A request creates its view or ad object before the answer
// arrives, so a non-null object and a set loaded flag are checked as separate stages.
class CoordinatorTest : public AdsTest {};

// One device memory size and the quality level and texture limit expected after start-up.
struct Tier {
  int memoryMb;
  int quality;
  int textureLimit;
};

// The rows sit on both sides of each threshold. At exactly 3100 MB the device defaults of quality
// 2 and limit 0 remain, while 3101 MB gives quality 5 and limit 1.
TEST_F(CoordinatorTest, QualityTierFollowsMemory) {
  // Device defaults: quality 2, no texture limit.
  const Tier tiers[] = {{1199, 0, 3}, {1200, 0, 2}, {3099, 0, 2}, {3100, 2, 0}, {3101, 5, 1}};
  for (const Tier& t : tiers) {
    SCOPED_TRACE(t.memoryMb);
    // The framework sets the fixture up once per test, so each row rebuilds it by hand. SetUp puts
    // the memory back to 4096 MB, which is why the row's value is set after it and before
    // createAds.
    TearDown();
    SetUp();
    Device::setSystemMemoryMb(t.memoryMb);
    createAds();
    frames(1);
    EXPECT_EQ(Device::qualityLevel(), t.quality);
    EXPECT_EQ(Device::textureLimit(), t.textureLimit);
    EXPECT_EQ(Device::pixelLightCount(), 0);
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
  }
}

TEST_F(CoordinatorTest, StartUpRequestsTheFormatsInOrderThenAnalytics) {
  createAds();
  frames(1);
  EXPECT_FALSE(All_AdsManager::_isInitialized);
  // Adds up to 0.65 s: the network's 0.5 s latency plus 0.15 s for the steps around it.
  seconds(0.1 + kLatency + 0.05);
  EXPECT_TRUE(All_AdsManager::_isInitialized);
  // 0.2 s apart: rectangle, banner, interstitial, app-open; nothing for the adaptive banner and
  // the rewarded video yet.
  seconds(0.2);
  // The view exists as soon as the rectangle is requested; the banner's turn comes one 0.2 s step
  // later. Checking both shows the order as well as the start.
  EXPECT_NE(rect->bannerView, nullptr);
  EXPECT_EQ(banner->bannerView, nullptr);
  seconds(0.2);
  EXPECT_NE(banner->bannerView, nullptr);
  EXPECT_EQ(interstitial->interstitialAd, nullptr);
  seconds(0.2);
  EXPECT_NE(interstitial->interstitialAd, nullptr);
  // The app-open step is observed through its app-state subscription: none before its turn, one
  // after it.
  EXPECT_EQ(adnet::AppStateNotifier::subscriptions(), 0u);
  seconds(0.2);
  EXPECT_EQ(adnet::AppStateNotifier::subscriptions(), 1u);
  // Leaves room for the last answers, 0.5 s after their requests, and for the analytics step
  // before the loaded flags are read.
  seconds(0.2 + kLatency + 0.05);
  EXPECT_EQ(coordinator->dependencyStatus.load(), adnet::DependencyStatus::Available);
  EXPECT_TRUE(logged("Enabling data collection."));
  EXPECT_EQ(adaptive->bannerView, nullptr);
  EXPECT_EQ(rewarded->rewardedAd, nullptr);
  EXPECT_TRUE(rect->loaded && banner->loaded && interstitial->isInterstitialAdLoaded);
  EXPECT_TRUE(appOpen->isAppOpenAdLoaded);
  // Banners load hidden.
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(rect->visible());
}

TEST_F(CoordinatorTest, MainMenuStartUpRunsOncePerRun) {
  startOnline();
  coordinator->InitAds_onMainMenu();
  seconds(0.25);
  // The rewarded request falls within the first 0.25 s and the second network starts within the
  // following 0.2 s, so the two checks catch the gap between them.
  EXPECT_NE(rewarded->rewardedAd, nullptr);
  EXPECT_FALSE(secondary->init_SecondaryADsBool);
  seconds(0.2);
  EXPECT_TRUE(secondary->init_SecondaryADsBool);
  seconds(1);
  EXPECT_TRUE(rewarded->isRewardedAdLoaded);
  EXPECT_TRUE(secondary->rewardedSecondaryBool && secondary->interstitialSecondaryBool);
  // A new request would replace the ad object, so an unchanged pointer after the second call shows
  // that nothing was requested again.
  auto first = rewarded->rewardedAd;
  coordinator->InitAds_onMainMenu();
  seconds(1);
  EXPECT_EQ(rewarded->rewardedAd, first);
}

TEST_F(CoordinatorTest, LowMemoryStartsNothing) {
  Device::setSystemMemoryMb(1000);  // not more than Init_RAM
  createAds();
  // Online start-up is initialized well within this time, so the false below is not just an early
  // reading.
  seconds(2);
  EXPECT_FALSE(All_AdsManager::_isInitialized);
  EXPECT_EQ(rect->bannerView, nullptr);
}

TEST_F(CoordinatorTest, OnlyTheFirstChangeToOnlineWithinTheCooldownReconnects) {
  Device::setReachability(Reachability::NotReachable);
  createAds();
  // The cool-down counts from game time 0, so six seconds offline put the first change to online
  // beyond it.
  seconds(6);
  EXPECT_FALSE(All_AdsManager::_isInitialized);
  Device::setReachability(Reachability::Wifi);
  frames(1);
  // The field holds the game time of the last accepted change, not an elapsed time; a dropped
  // change leaves it as it was.
  EXPECT_NEAR(coordinator->timeSinceLastAdRequest, engine.gameTime(), 1e-4);
  const float firstDecision = coordinator->timeSinceLastAdRequest;
  seconds(3);
  EXPECT_TRUE(All_AdsManager::_isInitialized);
  // The reconnect path loads every format, the rewarded video and the second network too.
  EXPECT_TRUE(adaptive->loaded && rect->loaded && banner->loaded);
  EXPECT_TRUE(interstitial->isInterstitialAdLoaded && rewarded->isRewardedAdLoaded);
  EXPECT_TRUE(secondary->init_SecondaryADsBool);
  EXPECT_TRUE(appOpen->isAppOpenAdLoaded);
  // Analytics is never started on this path.
  EXPECT_FALSE(logged("Enabling data collection."));
  // A second change to online 3 s later is dropped for good, not postponed.
  Device::setReachability(Reachability::Carrier);
  frames(1);
  EXPECT_EQ(coordinator->timeSinceLastAdRequest, firstDecision);
  seconds(6);
  EXPECT_EQ(coordinator->timeSinceLastAdRequest, firstDecision);
  // After the cool-down a change reconnects again, even though the network is initialized.
  Device::setReachability(Reachability::Wifi);
  frames(1);
  // This change comes about 9 s after the first accepted one: 3 s, then 6 s, plus a few frames.
  EXPECT_GT(coordinator->timeSinceLastAdRequest, firstDecision + 5);
}

// With the last request time still at 0, a change at 2 s falls inside the cool-down. The later one
// comes just after 5 s and is accepted.
TEST_F(CoordinatorTest, StartedOfflineThenOnlineTwoSecondsLaterIsIgnored) {
  Device::setReachability(Reachability::NotReachable);
  createAds();
  seconds(2);
  Device::setReachability(Reachability::Wifi);
  seconds(3);
  EXPECT_FALSE(All_AdsManager::_isInitialized);
  EXPECT_EQ(coordinator->timeSinceLastAdRequest, 0);
  // Only a later change to online starts the ads.
  Device::setReachability(Reachability::NotReachable);
  frames(1);
  Device::setReachability(Reachability::Carrier);
  seconds(3);
  EXPECT_TRUE(All_AdsManager::_isInitialized);
}

TEST_F(CoordinatorTest, FailedStartUpIsNotRetriedUntilTheNextChange) {
  // Starts from the current settings so that the fixture's 0.5 s latency is kept, and runs before
  // createAds because start-up meets the failure.
  adnet::AdSettings s = adnet::AdNetworkSettings::get();
  s.initFails = true;
  adnet::AdNetworkSettings::set(s);
  createAds();
  // Reachability does not change during these three seconds, so the failed start-up has nothing to
  // set it off again.
  seconds(3);
  EXPECT_FALSE(All_AdsManager::_isInitialized);
  EXPECT_TRUE(logged("Initialization failed."));
  EXPECT_EQ(rect->bannerView, nullptr);
}

TEST_F(CoordinatorTest, ASecondCoordinatorRemovesItsOwnObject) {
  startOnline();
  SceneObject* dup = engine.createObject("AdsManager");
  dup->addComponent<All_AdsManager>();
  // No frame runs in between: the duplicate's object is already destroyed when addComponent
  // returns, and Instance still refers to the first coordinator.
  EXPECT_TRUE(dup->destroyed());
  EXPECT_EQ(All_AdsManager::Instance.get().get(), coordinator);
  // The first survives a scene load with its managers.
  ASSERT_TRUE(engine.loadNow("Menu"));
  frames(1);
  EXPECT_EQ(All_AdsManager::Instance.get().get(), coordinator);
  EXPECT_EQ(Interstitial_AdManager::Instance.get().get(), interstitial);
}

TEST_F(CoordinatorTest, BackgroundMutesAndForegroundOffersTheAppOpenAd) {
  startOnline();
  ASSERT_TRUE(appOpen->IsAppOpenAdAvailable());
  // A raised state is given one frame to take effect before the volume and the log are checked.
  adnet::AppStateNotifier::raise(adnet::AppState::Background);
  frames(1);
  EXPECT_EQ(AudioSource::globalVolume(), 0);
  EXPECT_TRUE(logged("App State is Background"));
  adnet::AppStateNotifier::raise(adnet::AppState::Foreground);
  frames(1);
  EXPECT_EQ(AudioSource::globalVolume(), 1);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->kind, "appopen");
  EXPECT_TRUE(appOpen->isShowingAppOpenAd);
  screen()->CloseAd();
  seconds(0.1);
  EXPECT_FALSE(appOpen->isShowingAppOpenAd);
  // Closing releases the held ad and moves the id index from 0 to 1, while the loaded flag remains
  // set. Availability therefore cannot be read from that flag alone.
  EXPECT_EQ(appOpen->heldAd(), nullptr);
  EXPECT_EQ(appOpen->_appOpenCount, 1);
  EXPECT_TRUE(appOpen->isAppOpenAdLoaded);
}

TEST_F(CoordinatorTest, ReturningFromTheGamesOwnAdShowsNoAppOpenAd) {
  startOnline();
  coordinator->Show_InterstitialAds();
  frames(1);
  ASSERT_TRUE(All_AdsManager::_AdShownCheckForAppOpen);
  // Both states are raised while the interstitial is on screen and its shown flag is set, the case
  // of a player coming back from an ad the game opened itself.
  adnet::AppStateNotifier::raise(adnet::AppState::Background);
  adnet::AppStateNotifier::raise(adnet::AppState::Foreground);
  frames(1);
  EXPECT_EQ(screen()->kind, "interstitial");
  EXPECT_FALSE(appOpen->isShowingAppOpenAd);
}

TEST_F(CoordinatorTest, AnAppOpenAdOlderThanFourHoursIsNotShownNorReplaced) {
  startOnline();
  auto held = appOpen->heldAd();
  ASSERT_NE(held, nullptr);
  // One second past the four-hour limit. Only the device clock is shifted, so no game time passes
  // and no timers run.
  Device::setClockOffset(std::chrono::hours(4) + std::chrono::seconds(1));
  EXPECT_FALSE(appOpen->IsAppOpenAdAvailable());
  adnet::AppStateNotifier::raise(adnet::AppState::Foreground);
  frames(2);
  EXPECT_EQ(screen(), nullptr);
  // The reconnect skips the format while its loaded flag stays set.
  Device::setReachability(Reachability::NotReachable);
  frames(1);
  Device::setReachability(Reachability::Wifi);
  seconds(3);
  // The same pointer after a reconnect means that the expired ad was neither dropped nor reloaded.
  EXPECT_EQ(appOpen->heldAd(), held);
}

TEST_F(CoordinatorTest, RewardedOfflineDropsTheCallbackAndKeepsAnEarlierOne) {
  startOnline();
  int paid = 0;
  // The amounts tell the callbacks apart: 10 means only the earlier one ran, 1 only the new one
  // and 11 both.
  rewarded->_RewardedCallback = [&] { paid += 10; };
  Device::setReachability(Reachability::NotReachable);
  coordinator->Show_RewardedAds([&] { paid += 1; });
  frames(1);
  EXPECT_EQ(screen(), nullptr);
  ASSERT_TRUE(rewarded->_RewardedCallback);
  rewarded->GrantReward();
  EXPECT_EQ(paid, 10);
}

TEST_F(CoordinatorTest, RewardedWhileStillLoadingAsksThePrimaryNetworkOnly) {
  startOnline();
  coordinator->InitAds_onMainMenu();
  seconds(1.5);  // the second network has its videos
  ASSERT_TRUE(secondary->rewardedSecondaryBool);
  // The new request clears readiness, so the show below finds the primary network without a video
  // although the second one has its own.
  rewarded->RequestAndLoadRewardedAd();  // loading again
  int paid = 0;
  coordinator->Show_RewardedAds([&] { ++paid; });
  frames(2);
  // Not ready: the primary network reports a failed show and a new request starts.
  EXPECT_EQ(screen(), nullptr);
  // The second network's flag is still set, so its video was not used as a fallback.
  EXPECT_TRUE(secondary->rewardedSecondaryBool);
  EXPECT_TRUE(logged("Reward ad failed to show"));
  EXPECT_FALSE(rewarded->isRewardedAdLoaded);
  EXPECT_EQ(paid, 0);
}

TEST_F(CoordinatorTest, NoAdAnywhereIsLogged) {
  adnet::AdSettings s = adnet::AdNetworkSettings::get();
  // A fill of 0 leaves both networks without ads; it is set before start-up because the first
  // requests go out there.
  s.fill = 0;
  adnet::AdNetworkSettings::set(s);
  startOnline();
  coordinator->Show_InterstitialAds();
  coordinator->Show_RewardedAds([] {});
  frames(1);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_TRUE(logged("Interstitial ad is not ready yet."));
  EXPECT_TRUE(logged("Rewarded ad is not ready yet."));
}

TEST_F(CoordinatorTest, LogEventWritesOneLineOnlineAndDropsItOffline) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  auto dir =
      std::filesystem::temp_directory_path() / ("gw_ads_analytics_" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, which could upset the line
  // count.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  adnet::Analytics::setSinkFile(dir / "analytics.jsonl");
  startOnline();
  coordinator->LogEvent("mode1_lvl1_win");
  Device::setReachability(Reachability::NotReachable);
  coordinator->LogEvent("mode1_lvl2_win");
  std::ifstream in(dir / "analytics.jsonl");
  std::string line, all;
  int lines = 0;
  while (std::getline(in, line)) {
    ++lines;
    all += line;
  }
  EXPECT_EQ(lines, 1);
  // Parsing the joined text as one object works because just one line was written; the offline
  // event would have added a second.
  auto j = nlohmann::json::parse(all);
  EXPECT_EQ(j.at("name"), "mode1_lvl1_win");
  EXPECT_TRUE(j.at("params").is_object());
  EXPECT_TRUE(j.at("time").is_string());
  EXPECT_TRUE(logged("Logging an Event: mode1_lvl1_win"));
  std::filesystem::remove_all(dir);
}

TEST_F(CoordinatorTest, AnUnwritableAnalyticsLogIsCaughtAndLogged) {
  // Directories cannot be created under /proc, even by root, so opening this file fails whatever
  // rights the test has.
  adnet::Analytics::setSinkFile("/proc/gw-no-such-dir/analytics.jsonl");
  startOnline();
  coordinator->LogEvent("mode2_lvl1_win");
  EXPECT_TRUE(logged("Exception Generated"));
  EXPECT_TRUE(logged("Logging an Event: mode2_lvl1_win"));
  // The event is still recorded in memory although writing it to the file failed.
  ASSERT_EQ(adnet::Analytics::events().size(), 1u);
}

}  // namespace
}  // namespace gw::test

#pragma once
// The ads on a fresh engine: the coordinator and every manager on one kept object, the
// simulated networks with a known latency, an in-memory store, and frames at 1/60 s whose
// unscaled time drives the networks (through the coordinator's frame step).
#include <string>
#include <vector>

#include "ads/ad_managers.h"
#include "engine/core/dispatcher.h"
#include "game_scene_test.h"
#include "platform/adnet/ad_screen.h"
#include "platform/adnet/ad_settings.h"
#include "platform/adnet/analytics.h"
#include "platform/device.h"

namespace gw::test {

class AdsTest : public GameSceneTest {
 protected:
  static constexpr double kLatency = 0.5;
  static constexpr double kDt = 1.0 / 60;

  AdsTest() : GameSceneTest("ads/fixtures", kDt) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    mainThread().clear();
    log::clear();
    adnet::Analytics::setSinkFile({});
    adnet::AdSettings s;
    s.latency = kLatency;
    adnet::AdNetworkSettings::set(s);
    Device::setSystemMemoryMb(4096);
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    mainThread().clear();
  }

  // The ads object, built as the game's prefab builds it (three ids per format, test ads off
  // so each id can be told apart), in the splash scene unless `scene` says otherwise.
  void createAds(const std::string& scene = "Splash") {
    ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
    SceneObject* o = engine.createObject("AdsManager");
    coordinator = o->addComponent<All_AdsManager>();
    coordinator->isTestAds = false;
    ads::setShowLogs(true);  // also in optimised builds, where the coordinator turns them off
    coordinator->Init_RAM = 1000;
    banner = o->addComponent<Banner_AdManager>();
    banner->unitIds = {"banner-0", "banner-1", "banner-2"};
    adaptive = o->addComponent<AdaptiveBanner_AdManager>();
    adaptive->unitIds = {"adaptive-0", "adaptive-1", "adaptive-2"};
    rect = o->addComponent<RectBanner_AdManager>();
    rect->unitIds = {"rect-0", "rect-1", "rect-2"};
    interstitial = o->addComponent<Interstitial_AdManager>();
    interstitial->interstitialAdUnitIDs = {"inter-0", "inter-1", "inter-2"};
    rewarded = o->addComponent<Rewarded_AdManager>();
    rewarded->rewardedAdUnitIDs = {"rewarded-0", "rewarded-1", "rewarded-2"};
    appOpen = o->addComponent<AppOpen_AdManager>();
    appOpen->appOpenAdUnitIDs = {"appopen-0", "appopen-1", "appopen-2"};
    secondary = o->addComponent<Secondary_AdsManager>();
    secondary->secondaryGameId = "game";
    secondary->VIDEO_PLACEMENT = "Interstitial_Video";
    secondary->REWARDED_VIDEO_PLACEMENT = "Rewarded_Video";
    for (auto* m : std::initializer_list<int*>{
             &banner->RAM_CHECK, &adaptive->RAM_CHECK, &rect->RAM_CHECK, &interstitial->RAM_CHECK,
             &rewarded->RAM_CHECK, &appOpen->RAM_CHECK, &secondary->RAM_CHECK})
      *m = 1000;
  }

  // The start-up of a run that began online: every first request answered.
  void startOnline() {
    createAds();
    seconds(3);
  }

  adnet::AdScreen* screen() { return adnet::AdScreen::showing(engine); }
  // Plays the full-screen ad on screen to its end, or closes it once it can be closed.
  void finishAd() {
    ASSERT_NE(screen(), nullptr) << "no ad on screen";
    seconds(6);
    if (auto* s = screen()) s->CloseAd();
    seconds(1);
    ASSERT_EQ(screen(), nullptr);
  }
  bool logged(const std::string& text) {
    size_t cursor = 0;
    for (const auto& l : log::linesSince(cursor))
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  int countLogged(const std::string& text) {
    size_t cursor = 0;
    int n = 0;
    for (const auto& l : log::linesSince(cursor))
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }

  All_AdsManager* coordinator = nullptr;
  Banner_AdManager* banner = nullptr;
  AdaptiveBanner_AdManager* adaptive = nullptr;
  RectBanner_AdManager* rect = nullptr;
  Interstitial_AdManager* interstitial = nullptr;
  Rewarded_AdManager* rewarded = nullptr;
  AppOpen_AdManager* appOpen = nullptr;
  Secondary_AdsManager* secondary = nullptr;
};

}  // namespace gw::test

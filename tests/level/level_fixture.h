#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ad_double.h"
#include "ads/ad_managers.h"
#include "game_scene_test.h"
#include "level/game_manager.h"

namespace gw::test {

// Stand-ins for the ads: they record what the game asked for.
class AdsDouble : public AdDouble<All_AdsManager> {
 public:
  static void describe(TypeBuilder&) {}
  void Show_InterstitialAds() override { ++interstitials; }
  void Show_RewardedAds(std::function<void()> reward) override { rewards.push_back(reward); }
  void LogEvent(std::string eventName) override { events.push_back(eventName); }
  void InitAds_onMainMenu() override {}
  // Pays the oldest pending rewarded video.
  void payReward() {
    ASSERT_FALSE(rewards.empty()) << "no rewarded video was asked for";
    auto r = rewards.front();
    rewards.erase(rewards.begin());
    r();
  }
  int interstitials = 0;
  std::vector<std::function<void()>> rewards;
  std::vector<std::string> events;
};

class BannerDouble : public AdDouble<Banner_AdManager> {
 public:
  static void describe(TypeBuilder&) {}
  void RequestBannerAd() override { calls.push_back("request"); }
  void ShowBannerAd() override { calls.push_back("show"); }
  void HideBannerAd() override { calls.push_back("hide"); }
  void DestroyBannerAd() override { calls.push_back("destroy"); }
  std::vector<std::string> calls;
};

class RectBannerDouble : public AdDouble<RectBanner_AdManager> {
 public:
  static void describe(TypeBuilder&) {}
  void RequestRectBannerAd() override { calls.push_back("request"); }
  void ShowRectBannerAd() override { calls.push_back("show"); }
  void HideRectBannerAd() override { calls.push_back("hide"); }
  void DestroyRectBannerAd() override { calls.push_back("destroy"); }
  std::vector<std::string> calls;
};

// A fresh engine and in-memory store, the stand-in ads on a kept object, and the miniature
// gameplay scene of fixtures/scenes/Gameplay.json.
class LevelTest : public GameSceneTest {
 protected:
  LevelTest() : GameSceneTest("level/fixtures", 1.0 / 60) {}
  void SetUp() override;

  // Writes the selection as the main menu does, then loads the scene.
  void start(int modeGlow, int level, int vehicle = 0);
  using GameSceneTest::load;
  void load() { load("Gameplay"); }

  GameManager& gm() const;
  bool live(const std::string& path) const { return obj(path)->activeInHierarchy(); }

  AdsDouble* ads = nullptr;
  BannerDouble* banner = nullptr;
  RectBannerDouble* rect = nullptr;
};

}  // namespace gw::test

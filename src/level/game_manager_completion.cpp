// GameManager: recording a win, the reward videos and leaving the level for the next one.
#include <climits>
#include <string>

#include "ads/ad_managers.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "level/game_manager.h"
#include "level/level_rules.h"
#include "level/object_ops.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw {
namespace {
// LevelsCompleted writes this to levelcash on a win; if nothing else changes it, afterdouble turns
// it into 2000 before adding it to the cash.
constexpr int kLevelReward = 1000;

void showInterstitial() { adCall(&All_AdsManager::Show_InterstitialAds); }

// A reward paid after this manager's scene is gone is dropped, not run on a dead object.
template <class Fn>
void askForRewardedVideo(Ref<GameManager> self, const char* what, Fn reward) {
  // what is kept as a bare pointer until the reward arrives, so callers must pass text that
  // outlives the wait, such as a string literal.
  adCall(&All_AdsManager::Show_RewardedAds, [self, reward, what] {
    if (GameManager* g = self.get())
      (g->*reward)();
    else
      logLine(std::string(what) + ": reward arrived after the level closed; dropped");
  });
}
}  // namespace

// Expects the level index to be advanced already. After winning index 0, advanced is 1: the camera
// test uses 0, while the unlock and the event both take 1.
void GameManager::LevelsCompleted() {
  store::levelcash.set(kLevelReward);
  const int advanced = levelIndex();
  for (Mode m : store::flaggedModes()) {
    const int mode = glowIndex(m);
    // The index has already moved past the won level.
    if (level_rules::showsInBetweenCamera(mode, advanced - 1)) showInBetweenCamera(true);
    store::raiseUnlock(modeNumber(m), advanced);
    const std::string event = level_rules::winEvent(mode, advanced);
    adCall(&All_AdsManager::LogEvent, event);
  }
  adCall(&RectBanner_AdManager::ShowRectBannerAd);
  showInterstitial();
}

void GameManager::double_reward() {
  askForRewardedVideo(refAs<GameManager>(), "double_reward", &GameManager::afterdouble);
}

void GameManager::afterdouble() {
  // Doubling saturates: a reward watched many times never wraps into a loss.
  const int cash = store::levelcash.get();
  // The limits are tested before multiplying, since signed overflow is undefined. 1073741823
  // doubles to 2147483646, which still fits; 1073741824 would not, so it becomes INT_MAX.
  const int doubled = cash > INT_MAX / 2 ? INT_MAX : cash < INT_MIN / 2 ? INT_MIN : cash * 2;
  store::levelcash.set(doubled);
  const int total = store::addCash(doubled);
  ops::setText(win_cash_text, std::to_string(total));
}

void GameManager::btnskiplevel() {
  askForRewardedVideo(refAs<GameManager>(), "btnskiplevel", &GameManager::afterskip);
}

// Unlike after a win, the level index has not moved yet. Skipping index 3 tests the camera for 3
// and unlocks 4.
void GameManager::afterskip() {
  const int level = levelIndex();
  for (Mode m : store::flaggedModes()) {
    if (level_rules::showsInBetweenCamera(glowIndex(m), level)) showInBetweenCamera(true);
    store::raiseUnlock(modeNumber(m), level + 1);
  }
  NextLevel();
}

// Sets the same two loading flags as HomeFn. What differs is fromnext, which is 1 here and 0
// there, and home_bool, which only HomeFn sets.
void GameManager::NextLevel() {
  engine().setTimeScale(1);
  const std::optional<Mode> mode = modeFromGlow(modeGlow());
  if (mode && hasTrafficLevels(*mode)) {
    logLine("Mode 1 Is Working");
    pointTrafficAtVehicle();
  }
  store::fromnext.set(1);
  loadingnext = false;
  loadingHome = true;
  leaving_ = true;
  ops::setActive(loading_panel, true);
  showInterstitial();
  adCall(&AdaptiveBanner_AdManager::RequestAdaptiveBannerAd);
  Next_mainmenu_Replayads();
}

void GameManager::Next_mainmenu_Replayads() {
  justGAmepley = true;
  adCall(&Banner_AdManager::DestroyBannerAd);
  adCall(&Banner_AdManager::RequestBannerAd);
  adCall(&RectBanner_AdManager::DestroyRectBannerAd);
  adCall(&RectBanner_AdManager::RequestRectBannerAd);
  pollBanners(true);
}

// Polled step that does nothing until the rectangle banner reports loaded. It then takes the flag
// down, so that one load is acted on once, and ends its own polling.
void GameManager::showarectangle() {
  if (!RectBanner_AdManager::isRectBannerAdLoaded_Splash) return;
  RectBanner_AdManager::isRectBannerAdLoaded_Splash = false;
  adCall(&RectBanner_AdManager::ShowRectBannerAd);
  cancelScheduled("showarectangle");
}

}  // namespace gw

/*
 * Drives the ways out of a level: winning, doubling the reward, skipping, and going on to the
 * next. win() repeats the finish trigger's work and then calls LevelsCompleted, after which the
 * tests read the store, the ad doubles and the scene. Rewarded videos take two steps: the
 * operation queues a callback in AdsDouble, and payReward() runs it, so the state can be checked
 * before and after payment.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "level_fixture.h"
#include "platform/traffic_system.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {
namespace {

class CompletionTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Marks where this test's log begins, so logged() can't match a line from an earlier test.
    logCursor = log::lineCount();
  }
  // What the finish trigger does before it hands over to LevelsCompleted.
  void win() {
    GameManager::levelNext_CheckBool = true;
    obj("WinPanel")->setActive(true);
    // Time stays stopped after a win until something restores it, which NextLevel is later checked
    // for.
    engine.setTimeScale(0);
    store::addCash(1000);
    // Has to come before LevelsCompleted, which reports the raised number: winning level 0 stores
    // 1 and logs mode1_lvl2_win.
    store::CurrentLevels.set(store::CurrentLevels.get() + 1);
    gm().LevelsCompleted();
  }
  // The cursor doesn't move on, so a line once found stays found for the rest of the test.
  bool logged(const std::string& text) {
    for (const auto& line : log::linesSince(logCursor))
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  size_t logCursor = 0;
};

TEST_F(CompletionTest, FirstWinOfTheFirstForkLevelOpensTheNextAndLogsIt) {
  start(0, 0);
  win();
  EXPECT_EQ(store::levelcash.get(), 1000);
  EXPECT_EQ(store::CashWin.get(), 1000);
  EXPECT_EQ(store::CurrentLevels.get(), 1);
  // unlockedLevels counts modes from 1, while start() and UnlockModeLevels count them from 0.
  EXPECT_EQ(store::unlockedLevels(1), 1);
  EXPECT_EQ(ads->events, std::vector<std::string>{"mode1_lvl2_win"});
  EXPECT_EQ(rect->calls.back(), "show");
  EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(CompletionTest, UnlockCountersOnlyGrowAndEveryWinIsLogged) {
  // {mode, won level, counter before, counter after, event}
  struct Case {
    int mode, level, before, after;
    const char* event;
  };
  // A win of level n lifts the counter to at least n + 1. Winning level 0 leaves 5 alone, and
  // winning level 2 takes 0 straight to 3.
  for (const Case& c : {Case{0, 0, 5, 5, "mode1_lvl2_win"}, Case{0, 14, 14, 15, "mode1_lvl16_win"},
                        Case{1, 4, 4, 5, "mode2_lvl6_win"}, Case{4, 2, 0, 3, "mode5_lvl4_win"}}) {
    SCOPED_TRACE(c.event);
    store::UnlockModeLevels[static_cast<size_t>(c.mode)].set(c.before);
    store::CashWin.set(0);
    start(c.mode, c.level);
    // The doubles are kept across loads, so the previous case's event would otherwise still be in
    // the list.
    ads->events.clear();
    win();
    EXPECT_EQ(store::unlockedLevels(c.mode + 1), c.after);
    EXPECT_EQ(ads->events, std::vector<std::string>{c.event});
    EXPECT_EQ(store::CashWin.get(), 1000) << "paid on a repeat win too";
  }
}

// Each payout doubles levelcash and adds the result to CashWin. The win makes it 500 + 1000 =
// 1500, the first video adds 2000 for 3500, and the second adds 4000 for 7500.
TEST_F(CompletionTest, DoubleRewardWatchedTwiceAddsTwoThousandThenFourThousand) {
  store::CashWin.set(500);
  start(0, 3);
  win();
  gm().double_reward();
  EXPECT_EQ(store::CashWin.get(), 1500) << "nothing until the video pays out";
  ads->payReward();
  EXPECT_EQ(store::CashWin.get(), 3500);
  EXPECT_EQ(obj("WinCash")->getComponent<Text>()->text, "3500");
  gm().double_reward();
  ads->payReward();
  EXPECT_EQ(store::levelcash.get(), 4000);
  EXPECT_EQ(store::CashWin.get(), 7500);
  EXPECT_EQ(obj("WinCash")->getComponent<Text>()->text, "7500");
}

TEST_F(CompletionTest, DoublingAHugeRewardSaturatesInsteadOfWrapping) {
  start(0, 0);
  // 2^30 doubled is 2^31, one more than INT32_MAX, so the first call already hits the ceiling. The
  // second doubles and adds from the ceiling itself.
  store::levelcash.set(1 << 30);
  store::CashWin.set(0);
  gm().afterdouble();
  gm().afterdouble();
  EXPECT_EQ(store::levelcash.get(), INT32_MAX);
  EXPECT_EQ(store::CashWin.get(), INT32_MAX);
}

TEST_F(CompletionTest, SkippingALevelOpensItsSuccessorPaysNothingAndLeavesForTheMenu) {
  store::CashWin.set(1200);
  start(3, 3);
  gm().btnskiplevel();
  EXPECT_EQ(store::unlockedLevels(4), 0) << "not before the video pays out";
  ads->payReward();
  // Skipping level 3 has to open level 4, though the counter may stand higher.
  EXPECT_GE(store::unlockedLevels(4), 4);
  EXPECT_EQ(store::CashWin.get(), 1200);
  EXPECT_TRUE(ads->events.empty());
  EXPECT_EQ(store::fromnext.get(), 1);
  EXPECT_TRUE(GameManager::loadingHome);
  EXPECT_TRUE(live("LoadingPanel"));
}

// The choice must go by the level just left. Winning level 1 shows the camera although win() has
// already raised CurrentLevels to 2, and winning level 2 doesn't.
TEST_F(CompletionTest, InBetweenCameraAfterWinOrSkipOfTheArmLevelsOnly) {
  // {mode, level, skip instead of win, camera shown}
  for (auto [mode, level, skip, shown] :
       {std::tuple{1, 1, false, true}, std::tuple{1, 4, false, true},
        std::tuple{1, 2, false, false}, std::tuple{1, 1, true, true}, std::tuple{1, 2, true, false},
        std::tuple{2, 4, false, true}, std::tuple{2, 1, true, true}, std::tuple{3, 1, false, false},
        std::tuple{0, 1, false, false}}) {
    SCOPED_TRACE("mode " + std::to_string(mode + 1) + " level " + std::to_string(level) +
                 (skip ? " skip" : " win"));
    start(mode, level);
    // Without this, a camera that was live from the start would pass for one the win had shown.
    ASSERT_FALSE(live("InBetween"));
    if (skip)
      gm().afterskip();
    else
      win();
    EXPECT_EQ(live("InBetween"), shown);
  }
}

TEST_F(CompletionTest, NextLevelHandsOverToTheMenuAndRefreshesTheAds) {
  start(0, 5, 2);
  win();
  // Emptied first, so that finding M2 there afterwards proves NextLevel set it again.
  obj("TrafficPool")->getComponent<TrafficSystem>()->setPlayer(nullptr);
  // The win has already shown an interstitial, so only the increase counts.
  const int interstitials = ads->interstitials;
  banner->calls.clear();
  rect->calls.clear();
  gm().NextLevel();
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(logged("Mode 1 Is Working"));
  EXPECT_EQ(obj("TrafficPool")->getComponent<TrafficSystem>()->player.get(), obj("M2"));
  EXPECT_EQ(store::fromnext.get(), 1);
  EXPECT_TRUE(GameManager::loadingHome);
  EXPECT_FALSE(GameManager::loadingnext);
  EXPECT_TRUE(live("LoadingPanel"));
  EXPECT_EQ(ads->interstitials, interstitials + 1);
  EXPECT_TRUE(GameManager::justGAmepley);
  EXPECT_EQ(banner->calls, (std::vector<std::string>{"destroy", "request"}));
  EXPECT_EQ(rect->calls, (std::vector<std::string>{"destroy", "request"}));
  // Level 5 plus the one added by win(). NextLevel adds nothing more.
  EXPECT_EQ(store::CurrentLevels.get(), 6) << "next never starts a level by itself";

  // The rectangle banner is shown once it has loaded; both polls run from 0.25 s.
  RectBanner_AdManager::isRectBannerAdLoaded_Splash = true;
  Banner_AdManager::isSplashBannerAdLoaded = true;
  seconds(0.2);
  // Both ads are loaded, but 0.2 s is short of the first poll at 0.25 s. The next 0.1 s passes it.
  EXPECT_EQ(rect->calls.size(), 2u);
  seconds(0.1);
  EXPECT_EQ(rect->calls.back(), "show");
  EXPECT_EQ(banner->calls.back(), "show");
  EXPECT_FALSE(gm().isScheduled("showarectangle"));
  EXPECT_FALSE(gm().isScheduled("showbannergameplay"));
}

TEST_F(CompletionTest, NextLevelInRoadRollerModeLeavesTheTrafficAlone) {
  start(4, 1);
  gm().NextLevel();
  EXPECT_FALSE(logged("Mode 1 Is Working"));
  // The pool starts without a player in this mode, and NextLevel must not give it one.
  EXPECT_FALSE(obj("TrafficPool")->getComponent<TrafficSystem>()->player);
  EXPECT_TRUE(GameManager::loadingHome);
}

}  // namespace
}  // namespace gw::test

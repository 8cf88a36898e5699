/*
 * Steps the loading screens frame by frame and checks what they show, which scene follows and at
 * what game time. The SplashTest cases cover the counting panel, both at start-up and inside a
 * gameplay scene, where hand-over flags choose the destination. The PrivacyScriptTest cases cover
 * the notice in front of that panel and the polls that show splash ads, and the LoadingSplashTest
 * cases a separate consent screen with its own timing. Stored values and flags are set before the
 * scene or panel that reads them becomes active, and times are compared with a tolerance of two
 * frames.
 */
#include "frontend/splash.h"

#include <string>

#include "ads/ad_managers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/loading_splash.h"
#include "level/game_manager.h"
#include "splash_fixture.h"
#include "store/keys.h"

namespace gw::test {
namespace {

// Returns a reference, so the fallback has to be static. A missing label then reads as
// "<missing>", on which std::stoi throws instead of yielding a number.
const std::string& textAt(Engine& e, const std::string& path) {
  static const std::string none = "<missing>";
  SceneObject* o = e.findPath(path);
  Text* t = o ? o->getComponent<Text>() : nullptr;
  return t ? t->text : none;
}

TEST_F(SplashTest, SplashPanelStopsShortOfFullThenLoadsTheMenuFourSecondsLater) {
  store::ACCEPT_POLICY.set(1);
  load("Splash");
  ASSERT_TRUE(obj("LoadingPanel")->activeInHierarchy());
  auto* splash = obj("LoadingPanel")->getComponent<Splash>();
  const int load = splash->load;
  EXPECT_GE(load, 96);
  EXPECT_LE(load, 99);

  // One count per 0.08 s: the bar climbs to `load` % (never 100 %), then waits 4 s.
  int highest = 0;
  // -1 means the count has not passed `load` yet; the first frame that sees it pass is kept. With
  // load at 97 that is 0.08 * 98 = 7.84 s, and the menu follows at 11.84 s.
  double stoppedAt = -1;
  // The longest expected run is 0.08 * 100 + 4 = 12 s, for a load of 99, so the 20 s cap only ends
  // a run that got stuck.
  while (engine.sceneName() == "Splash" && engine.gameTime() < 20) {
    engine.step(kFrame);
    // The step may have replaced the scene, and `splash` and the panel belong to the old one, so
    // leave before reading them.
    if (engine.sceneName() != "Splash") break;
    const std::string& pct = textAt(engine, "LoadingPanel/Percent");
    int shown = std::stoi(pct);
    EXPECT_EQ(pct, std::to_string(shown) + "%");
    EXPECT_EQ(obj("LoadingPanel/LoadBar")->getComponent<Slider>()->value, shown);
    if (shown > highest) highest = shown;
    if (stoppedAt < 0 && splash->num > load) stoppedAt = engine.gameTime();
  }
  EXPECT_EQ(highest, load);
  EXPECT_NEAR(stoppedAt, 0.08 * (load + 1), 2 * kFrame);
  ASSERT_EQ(engine.sceneName(), "MainMenu");
  EXPECT_NEAR(engine.gameTime(), stoppedAt + 4, 2 * kFrame);
}

TEST_F(SplashTest, SplashPanelDropsAReturnLeftByAnEarlierRun) {
  store::ACCEPT_POLICY.set(1);
  load("Splash");
  SceneObject* panel = obj("LoadingPanel");
  seconds(0.5);
  const int countBefore = panel->getComponent<Splash>()->num;
  // A shown-again panel clears the flag itself and keeps counting at one speed.
  panel->setActive(false);
  // Raised while the panel is hidden, so only showing the panel again can clear it.
  store::fromnext.set(1);
  panel->setActive(true);
  EXPECT_EQ(store::fromnext.get(), 0);
  seconds(0.8);
  // 0.8 s at 0.08 s a count gives 10. A second counter left running from the first showing would
  // give about 20.
  EXPECT_NEAR(panel->getComponent<Splash>()->num - countBefore, 10, 1);
}

TEST_F(SplashTest, NextSceneFollowsTheSceneAndTheHandOverFlags) {
  struct Case {
    const char* scene;
    int modeIs;
    bool home, next;
    const char* expected;
    bool homeAfter, nextAfter;
  };
  // From Splash the answer is the menu and both flags stay as they were. From the menu modeIs
  // picks the scene, and 0 or 6 gives none. In gameplay going home wins over going on, and only
  // the flag acted upon is cleared: with both set in mode 4, home drops and next stays.
  const Case cases[] = {
      {"Splash", 3, true, true, "MainMenu", true, true},
      {"MainMenu", 3, false, false, "_GamePlayMode3", false, false},
      {"MainMenu", 0, false, false, "", false, false},  // no mode chosen: stay
      {"MainMenu", 6, false, false, "", false, false},
      {"_GamePlayMode2", 2, true, false, "MainMenu", false, false},
      {"_GamePlayMode2", 2, false, true, "_GamePlayMode2", false, false},
      {"_GamePlayMode4", 4, true, true, "MainMenu", false, true},
      {"_GamePlayMode4", 4, false, false, "", false, false},
  };
  for (const Case& c : cases) {
    // All three inputs are set again for each row, because nextScene may clear a flag as it
    // answers.
    store::modeIs.set(c.modeIs);
    GameManager::loadingHome = c.home;
    GameManager::loadingnext = c.next;
    EXPECT_EQ(Splash::nextScene(c.scene), c.expected) << c.scene << " modeIs " << c.modeIs;
    EXPECT_EQ(GameManager::loadingHome, c.homeAfter) << c.scene;
    EXPECT_EQ(GameManager::loadingnext, c.nextAfter) << c.scene;
  }
}

TEST_F(SplashTest, GameplayLoadingPanelActsOnItsFlagOrStays) {
  store::modeIs.set(1);
  load("_GamePlayMode1");
  // Neither flag: counts at 0.06 s a step and stays on screen.
  obj("LoadingPanel")->setActive(true);
  // With load at 99 a scene change would come after 0.06 * 100 + 4 = 10 s, so 12 s is long enough
  // to show that none comes.
  seconds(12);
  EXPECT_EQ(engine.sceneName(), "_GamePlayMode1");
  EXPECT_TRUE(obj("LoadingPanel")->activeInHierarchy());

  load("_GamePlayMode1");
  // The mode differs from the scene on screen, which shows that the destination comes from modeIs.
  store::modeIs.set(2);
  GameManager::loadingnext = true;  // restart
  obj("LoadingPanel")->setActive(true);
  const int steps = obj("LoadingPanel")->getComponent<Splash>()->load + 1;
  // One step more than `load` is counted before the wait: a load of 97 gives 0.06 * 98 + 4 = 9.88
  // s.
  EXPECT_NEAR(secondsUntilScene("_GamePlayMode2", 15), 0.06 * steps + 4, 2 * kFrame);
  EXPECT_FALSE(GameManager::loadingnext);
}

// Something that stops time behind a shown loading panel (during the count or during its wait)
// does not keep it from loading.
TEST_F(SplashTest, GameplayLoadingPanelFinishesWhenTimeIsStoppedBehindIt) {
  // For a load of 96 to 99 the count ends by 6 s and the wait by 10 s, so 1 s falls in the count
  // and 7 s in the wait.
  for (double stopAfter : {1.0, 7.0}) {
    SCOPED_TRACE(stopAfter);
    store::modeIs.set(1);
    load("_GamePlayMode1");
    GameManager::loadingHome = true;
    obj("LoadingPanel")->setActive(true);
    seconds(stopAfter);
    engine.setTimeScale(0);
    // Bounded by frames, 12 s worth of them, because game time cannot serve as a limit once its
    // scale is 0.
    for (int frame = 0; frame < 12 * 60 && engine.sceneName() != "MainMenu"; ++frame)
      engine.step(kFrame);
    EXPECT_EQ(engine.sceneName(), "MainMenu");
  }
}

class PrivacyScriptTest : public SplashTest {};

TEST_F(PrivacyScriptTest, NoticeUntilAcceptedOnce) {
  struct Case {
    int accepted;
    const char* press;  // "" none
    bool noticeAfter, panelAfter;
    int storedAfter;
  };
  const Case cases[] = {
      {0, "", true, false, 0},               // first start
      {0, "Notice/Accept", false, true, 1},  // accepting is stored
      {0, "Notice/Close", false, true, 0},   // declining stores nothing: asked again next start
      {1, "", false, true, 1},               // every later start skips the notice
  };
  for (const Case& c : cases) {
    store::ACCEPT_POLICY.set(c.accepted);
    // Raised before the load, so the check after it proves that starting the scene clears the
    // flag.
    store::fromnext.set(1);
    load("Splash");
    EXPECT_EQ(store::fromnext.get(), 0);
    if (*c.press) obj(c.press)->getComponent<Button>()->click();
    EXPECT_EQ(obj("Notice")->activeSelf(), c.noticeAfter) << c.accepted << c.press;
    EXPECT_EQ(obj("LoadingPanel")->activeInHierarchy(), c.panelAfter) << c.accepted << c.press;
    EXPECT_EQ(store::ACCEPT_POLICY.get(), c.storedAfter) << c.accepted << c.press;
  }
}

TEST_F(PrivacyScriptTest, ShowsEachSplashAdOnceWhenItHasLoaded) {
  installAdDoubles(engine);
  store::ACCEPT_POLICY.set(1);
  load("Splash");
  Banner_AdManager::isSplashBannerAdLoaded = true;
  RectBanner_AdManager::isRectBannerAdLoaded_Splash = true;
  seconds(0.3);  // the banner poll starts at 0.25 s, the rectangle at 1 s, the interstitial at 3 s
  // The rectangle's flag is up as well, but its poll has not begun at 0.3 s, so only the banner
  // appears.
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowBannerAd"});
  EXPECT_FALSE(Banner_AdManager::isSplashBannerAdLoaded);
  seconds(3);
  // Raised at 3.3 s, after the interstitial poll began, so the poll has to keep looking until the
  // flag comes up.
  Interstitial_AdManager::isSplashInterstitialAdLoaded = true;
  seconds(0.3);
  // A flag raised again after its ad was shown is left alone: polling has stopped.
  Banner_AdManager::isSplashBannerAdLoaded = true;
  RectBanner_AdManager::isRectBannerAdLoaded_Splash = true;
  seconds(1);
  // The whole list is compared, so a repeated show would appear as an extra entry.
  EXPECT_EQ(adCalls(),
            (std::vector<std::string>{"ShowBannerAd", "ShowRectBannerAd", "ShowInterstitialAd"}));
}

TEST_F(PrivacyScriptTest, PollsWithoutManagersDoNotStopTheSplash) {
  store::ACCEPT_POLICY.set(1);
  load("Splash");
  Interstitial_AdManager::isSplashInterstitialAdLoaded = true;
  // secondsUntilScene returns -1 on a timeout, so a positive value means the menu was reached.
  EXPECT_GT(secondsUntilScene("MainMenu", 15), 0);
}

class LoadingSplashTest : public SplashTest {
 protected:
  Text* percent() { return obj("Panel/Percent")->getComponent<Text>(); }
  Image* filler() { return obj("Panel/Fill")->getComponent<Image>(); }
};

TEST_F(LoadingSplashTest, FirstStartAcceptLoadsTheMenuFiveSecondsLater) {
  load("ConsentSplash");
  seconds(2.4);
  EXPECT_FALSE(obj("Notice")->activeSelf());
  // The two checks, at 2.4 s and 2.6 s, bracket the moment the notice appears.
  seconds(0.2);
  EXPECT_TRUE(obj("Notice")->activeSelf());
  EXPECT_EQ(percent()->text, "");  // the bar waits for acceptance

  // Acceptance goes through the input queue and is handled in the step below, so the reference
  // time is taken after that step.
  engine.queueInput([&] { engine.findFirst<LoadingSplash>()->AcceptPrivacyPanel(); });
  engine.step(kFrame);
  const double accepted = engine.gameTime();
  EXPECT_EQ(store::ACCEPT_POLICY.get(), 1);
  EXPECT_FALSE(obj("Notice")->activeSelf());
  EXPECT_TRUE(obj("Panel")->activeSelf());
  while (engine.gameTime() - accepted < 4.1) engine.step(kFrame);
  EXPECT_NE(percent()->text, "100%");
  while (engine.gameTime() - accepted < 4.25) engine.step(kFrame);
  // The bar fills between 4.1 s and 4.25 s after acceptance, and the menu follows only at 5 s, so
  // the full bar stays on screen for a while.
  EXPECT_EQ(percent()->text, "100%");
  EXPECT_FLOAT_EQ(filler()->fillAmount, 1);
  ASSERT_GT(secondsUntilScene("MainMenu", 5), 0);
  EXPECT_NEAR(engine.gameTime() - accepted, 5, 2 * kFrame);
}

TEST_F(LoadingSplashTest, ClosedUnacceptedReachesTheMenuAndAsksAgainNextStart) {
  load("ConsentSplash");
  seconds(3);
  engine.findFirst<LoadingSplash>()->ClosePrivacyPanel();
  EXPECT_FALSE(obj("Notice")->activeSelf());
  EXPECT_FALSE(obj("Panel")->activeSelf());
  // The delay runs from the closing, not from the scene's start: closed at 3 s, the menu comes at
  // about 6 s.
  EXPECT_NEAR(secondsUntilScene("MainMenu", 10), 3, 2 * kFrame);
  EXPECT_EQ(store::ACCEPT_POLICY.get(), 0);

  load("ConsentSplash");
  seconds(2.6);
  EXPECT_TRUE(obj("Notice")->activeSelf());
}

TEST_F(LoadingSplashTest, LaterStartsSkipTheNotice) {
  store::ACCEPT_POLICY.set(1);
  load("ConsentSplash");
  EXPECT_TRUE(obj("Panel")->activeSelf());
  bool noticeShown = false;
  while (engine.sceneName() == "ConsentSplash" && engine.gameTime() < 10) {
    // Looked at in each frame, since a notice that flashed up briefly would be missed by one check
    // at the end.
    noticeShown = noticeShown || obj("Notice")->activeSelf();
    engine.step(kFrame);
  }
  EXPECT_FALSE(noticeShown);
  EXPECT_NEAR(engine.gameTime(), 5, 2 * kFrame);
  EXPECT_EQ(engine.sceneName(), "MainMenu");
}

}  // namespace
}  // namespace gw::test

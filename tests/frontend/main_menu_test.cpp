// The main menu's start-up, the return from a level, the home-side panels, coins, banners and
// the audio switches, on the shipped scene.
#include "engine/core/scene_object.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "fixtures/menu/menu_fixture.h"
#include "store/keys.h"

namespace gw::test {

GW_COMPONENT(MenuAds);
GW_COMPONENT(MenuBanner);
GW_COMPONENT(MenuRect);
GW_COMPONENT(MenuAdaptive);
GW_COMPONENT(MenuInterstitial);
GW_COMPONENT(GarageDouble);

namespace {

std::string textOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }

TEST_F(MenuTest, FreshStartOpensHomeAndResetsTheSelection) {
  // The two selection keys start nonzero so that the reset can be seen. The coins must be stored
  // before load(), because the texts are filled at start-up.
  store::modeIs.set(3);
  store::Truck_No.set(2);
  store::CashWin.set(1234);
  load();
  MainMenu& m = menu();
  EXPECT_EQ(store::modeIs.get(), 0);
  EXPECT_EQ(store::Truck_No.get(), 0);
  EXPECT_TRUE(live(m.mainmenupanel));
  EXPECT_FALSE(live(m.ModeSelection));
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(live(m.levelPanel(k))) << k;
  EXPECT_EQ(textOf(m.vision_modecoins), "1234");
  EXPECT_EQ(textOf(m.achivement), "1234");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(m.ShowCoins.empty());
  for (const auto& t : m.ShowCoins) EXPECT_EQ(textOf(t), "1234");
  EXPECT_EQ(engine.timeScale(), 1);
  // Start-up asks the ads in this order (first the home panel's banner hook, as it shows).
  std::vector<std::string> want = {"banner.show", "adaptive.show", "rect.hide",
                                   "ads.init",    "rect.hide",     "banner.show"};
  EXPECT_EQ(takeAdLog(), want);
}

TEST_F(MenuTest, NextLevelReturnOpensThatModesLevelPanelOnce) {
  // fromnext asks the menu to open on the level panel of the mode in modeIs. That number counts
  // from one, so 2 is the Excavator panel, index 1.
  store::fromnext.set(1);
  store::modeIs.set(2);
  load();
  MainMenu& m = menu();
  EXPECT_TRUE(live(m.ExcavatorLevelSelection));
  EXPECT_FALSE(live(m.mainmenupanel));
  EXPECT_FALSE(live(m.ModeSelection));
  EXPECT_FALSE(live(m.day_night_mode));
  EXPECT_EQ(store::fromnext.get(), 0);
  EXPECT_EQ(store::modeIs.get(), 2);
  EXPECT_EQ(store::ExcavatorLevelActive.get(), 1);
  EXPECT_EQ(store::ForkLevelActive.get(), 0);
  EXPECT_TRUE(contains(takeAdLog(), "adaptive.show"));

  // The hand-over is used up: the next visit opens on the home panel.
  load();
  EXPECT_TRUE(live(menu().mainmenupanel));
  EXPECT_FALSE(live(menu().ExcavatorLevelSelection));
  // A normal start resets the mode, while the return from a level kept it at 2.
  EXPECT_EQ(store::modeIs.get(), 0);
}

TEST_F(MenuTest, NextLevelReturnWithABadModeOpensNoPanel) {
  // One value just below the valid range of 1 to 5 and one above it; both must fall back to home
  // and still use up fromnext.
  for (int modeIs : {0, 9}) {
    store::fromnext.set(1);
    store::modeIs.set(modeIs);
    load();
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(live(menu().levelPanel(k))) << modeIs << " " << k;
    // Never an empty screen: the menu opens on home instead.
    EXPECT_TRUE(live(menu().mainmenupanel)) << modeIs;
    EXPECT_EQ(store::fromnext.get(), 0);
  }
}

TEST_F(MenuTest, ExitKeepsTheRectangleBannerThroughTheBreakAndNoHidesIt) {
  load();
  MainMenu& m = menu();
  // Drops the start-up calls, which contain a rect.hide of their own and would break the check
  // that exit makes none.
  takeAdLog();
  m.exit();
  EXPECT_TRUE(live(m.exitPanel));
  EXPECT_TRUE(live(m.loading_for_ads));
  EXPECT_TRUE(MainMenu::hide_rect);
  EXPECT_FALSE(MainMenu::adaptive_Check);
  // Long enough for the whole break to run out, including the banner calls at its end, which the
  // log is then searched for.
  seconds(2.3);
  EXPECT_FALSE(live(m.loading_for_ads)) << "the break ends by itself";
  auto calls = takeAdLog();
  EXPECT_TRUE(contains(calls, "rect.show"));
  EXPECT_FALSE(contains(calls, "rect.hide")) << "the rectangle stays on the exit panel";
  m.No();
  EXPECT_TRUE(live(m.mainmenupanel));
  EXPECT_FALSE(live(m.exitPanel));
  // The home panel's banner hook, then the menu's own hide.
  EXPECT_EQ(takeAdLog(),
            (std::vector<std::string>{"banner.show", "adaptive.show", "rect.hide", "rect.hide"}));
}

TEST_F(MenuTest, PanelOperationsSwitchPanelsAndBanners) {
  load();
  MainMenu& m = menu();
  struct Case {
    void (MainMenu::*op)();
    ObjectRef MainMenu::*shows;
    ObjectRef MainMenu::*hides;
    const char* ad;  // the banner call it makes ("" for an ad break)
  };
  // The order matters: the cases run on one menu, and each opens from the panel the one before
  // left showing, as settings, back to home, privacy, back to home, mode picker, back to home.
  const Case cases[] = {
      {&MainMenu::SettingPanelShow, &MainMenu::settingsPanel, &MainMenu::mainmenupanel,
       "rect.show"},
      {&MainMenu::SettingPanelShowBack, &MainMenu::mainmenupanel, &MainMenu::settingsPanel, ""},
      {&MainMenu::open_privacy, &MainMenu::privacy_panel, &MainMenu::mainmenupanel, "rect.show"},
      {&MainMenu::close_privacy, &MainMenu::mainmenupanel, &MainMenu::privacy_panel, "rect.hide"},
      {&MainMenu::Play, &MainMenu::ModeSelection, &MainMenu::mainmenupanel, "adaptive.show"},
      {&MainMenu::ModeSelectionBackFn, &MainMenu::mainmenupanel, &MainMenu::ModeSelection,
       "adaptive.hide"},
  };
  for (const auto& c : cases) {
    // Clears what the previous case logged, so the banner call looked for belongs to this
    // operation.
    takeAdLog();
    (m.*c.op)();
    EXPECT_TRUE(live(m.*c.shows));
    EXPECT_FALSE(own(m.*c.hides));
    if (*c.ad)
      EXPECT_TRUE(contains(takeAdLog(), c.ad)) << c.ad;
    else
      EXPECT_TRUE(live(m.loading_for_ads));
  }
  EXPECT_FALSE(m.SoundBool) << "settings closed again";
}

TEST_F(MenuTest, CoinsPanelBackChoosesTheBreakByWhatIsUnderIt) {
  load();
  MainMenu& m = menu();
  // Over the home panel: the adaptive banner goes and the break brings nothing back.
  m.CoinsPanelFn();
  EXPECT_TRUE(live(m.CoinsPanel));
  takeAdLog();
  m.CoinsPanelBackFn();
  EXPECT_FALSE(own(m.CoinsPanel));
  EXPECT_FALSE(MainMenu::adaptive_Check);
  EXPECT_TRUE(live(m.loading_for_ads));
  seconds(2.3);
  auto calls = takeAdLog();
  // The adaptive banner has to go before the break makes its own calls, so its hide must be the
  // very first entry.
  EXPECT_EQ(calls.front(), "adaptive.hide");
  EXPECT_FALSE(contains(calls, "adaptive.show"));
  // Over the mode picker: the break ends with the adaptive banner back.
  m.Play();
  m.CoinsPanelFn();
  takeAdLog();
  m.CoinsPanelBackFn();
  // The break reads these static flags when it ends: adaptive_Check brings the adaptive banner
  // back last, and hide_rect being false lets the rectangle be hidden.
  EXPECT_TRUE(MainMenu::adaptive_Check);
  EXPECT_FALSE(MainMenu::hide_rect);
  seconds(2.3);
  calls = takeAdLog();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "adaptive.show");
}

TEST_F(MenuTest, RewardedVideoAddsTwoHundredToEveryCoinsText) {
  store::CashWin.set(50);
  load();
  MainMenu& m = menu();
  m.WatchVideoFN();
  EXPECT_EQ(store::CashWin.get(), 50) << "nothing before the video pays";
  // The ad double keeps the reward callback instead of running it, so the test decides when the
  // video pays.
  ASSERT_EQ(ads->rewards.size(), 1u);
  ads->rewards[0]();
  // 50 stored coins plus the reward of 200.
  EXPECT_EQ(store::CashWin.get(), 250);
  for (const auto& t : m.ShowCoins) EXPECT_EQ(textOf(t), "250");
  EXPECT_EQ(textOf(m.vision_modecoins), "50") << "set only at start-up";
  EXPECT_EQ(textOf(m.achivement), "50");
}

TEST_F(MenuTest, RewardPaidAfterTheMenuIsGoneStillAddsTheCoins) {
  load();
  menu().WatchVideoFN();
  ASSERT_EQ(ads->rewards.size(), 1u);
  // One engine step after the destroy call the menu instance must be empty. The callback then runs
  // with no menu left, so it has to add the coins in the store without reaching through the menu
  // object.
  menu().object().destroy();
  engine.step(1.0 / 60);
  ASSERT_EQ(MainMenu::instance.get().get(), nullptr);
  ads->rewards[0]();
  EXPECT_EQ(store::CashWin.get(), 200);
}

TEST_F(MenuTest, BannerRefreshEvery35AndAHalfSecondsStopsTouchingTheBannerOnceLoading) {
  load();
  MainMenu& m = menu();
  // A coarse step keeps the long waits short: 35.1 seconds take 702 steps. The first refresh has
  // to fall in the 0.2 seconds after that.
  const double dt = 0.05;
  seconds(35.1, dt);
  EXPECT_FALSE(contains(takeAdLog(), "banner.destroy"));
  seconds(0.2, dt);
  auto calls = takeAdLog();
  EXPECT_TRUE(contains(calls, "banner.destroy"));
  EXPECT_TRUE(contains(calls, "banner.request"));
  // The new banner shows once loaded, and the poll stops.
  Banner_AdManager::isSplashBannerAdLoaded = true;
  seconds(0.3, dt);
  // The whole log must be this one call, so the poll neither repeats the show nor starts another
  // request. Showing the banner also clears the loaded flag, which makes the next refresh wait for
  // its own banner.
  EXPECT_EQ(takeAdLog(), std::vector<std::string>{"banner.show"});
  EXPECT_FALSE(Banner_AdManager::isSplashBannerAdLoaded);
  EXPECT_FALSE(m.isScheduled("show_banner"));

  seconds(35.3, dt);  // 70.8 s: the second refresh has run
  EXPECT_TRUE(contains(takeAdLog(), "banner.destroy"));
  // Set between the second refresh and the third, so the wait that follows covers a refresh that
  // must leave the banner alone.
  MainMenu::level_loading = true;
  seconds(35.5, dt);
  EXPECT_FALSE(contains(takeAdLog(), "banner.destroy"));
  EXPECT_TRUE(m.isScheduled("banner_impression_work")) << "the timer keeps rescheduling itself";
}

TEST_F(MenuTest, StoredSwitchesSetTheSourcesAtStart) {
  struct Case {
    int sound, click;
    bool music, btn;
  };
  // Zero means on and one means off. The two keys are independent: Sound governs the music only,
  // Click governs both button sounds.
  const Case cases[] = {{0, 0, true, true}, {1, 0, false, true}, {0, 1, true, false}};
  for (const auto& c : cases) {
    store::Sound.set(c.sound);
    store::Click.set(c.click);
    load();
    EXPECT_EQ(menu().Music->enabled(), c.music) << c.sound << c.click;
    EXPECT_EQ(menu().btnClick->enabled(), c.btn) << c.sound << c.click;
    EXPECT_EQ(menu().BackClick->enabled(), c.btn) << c.sound << c.click;
  }
}

TEST_F(MenuTest, SwitchButtonsStoreAndTheOpenSettingsPanelFollowsWithinAFrame) {
  load();
  MainMenu& m = menu();
  // The settings panel has to be open for the steps below, because the sources and buttons are
  // refreshed from the stored switches only while it shows.
  m.SettingPanelShow();
  EXPECT_TRUE(m.SoundBool);
  m.MusicOffFn();
  EXPECT_EQ(store::Sound.get(), 1);
  // The switch is stored at once, but the button and the audio source follow on the next frame, so
  // a step is needed before they are checked.
  engine.step(1.0 / 60);
  EXPECT_TRUE(own(m.MusicOffBtn));
  EXPECT_FALSE(m.Music->enabled());
  m.SoundOffFn();
  engine.step(1.0 / 60);
  EXPECT_EQ(store::Click.get(), 1);
  EXPECT_TRUE(own(m.SoundOffBtn));
  EXPECT_FALSE(m.btnClick->enabled());
  EXPECT_FALSE(m.BackClick->enabled());
  m.MusicOnFN();
  m.SoundOnFN();
  engine.step(1.0 / 60);
  EXPECT_TRUE(own(m.MusicOnBtn));
  EXPECT_FALSE(own(m.MusicOffBtn));
  EXPECT_TRUE(m.Music->enabled());
  EXPECT_TRUE(own(m.SoundOnBtn));
  EXPECT_FALSE(own(m.SoundOffBtn));
  EXPECT_TRUE(m.btnClick->enabled());

  // A value that is not a switch leaves everything as it is; a closed panel is not refreshed.
  store::Sound.set(7);
  engine.step(1.0 / 60);
  EXPECT_TRUE(m.Music->enabled());
  m.SettingPanelShowBack();
  // With the panel open this value would turn the music off on the next step, so music that stays
  // on shows that the closed panel no longer reads the switches.
  store::Sound.set(1);
  engine.step(1.0 / 60);
  EXPECT_TRUE(m.Music->enabled());
}

}  // namespace
}  // namespace gw::test

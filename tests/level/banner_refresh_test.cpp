/*
 * Walks simulated time past the banner refreshes of a level and checks which banner calls come
 * out, and when. BannerDouble records each call as a word, while the tests play the ad network by
 * setting isSplashBannerAdLoaded. GameManager has two scheduled jobs here: banner_impression_work
 * replaces the banner, then showbannergameplay polls until the new one has loaded.
 */
#include <string>
#include <vector>

#include "level_fixture.h"
#include "store/keys.h"

namespace gw::test {
namespace {

using Calls = std::vector<std::string>;

class BannerRefreshTest : public LevelTest {
 protected:
  // Steps in small frames up to an absolute game time.
  void until(double t) {
    while (engine.gameTime() < t - 1e-9) engine.step(0.01);
  }
};

// Refreshes fall at 35.2, 70.7 (35.2 + 35.5) and 106.2 s. Each probe time sits just before or just
// after an expected event.
TEST_F(BannerRefreshTest, RefreshesAfter35Point2SecondsThenEvery35Point5AndPollsUntilLoaded) {
  start(0, 0);
  EXPECT_EQ(banner->calls, Calls{"show"});
  until(35.15);
  EXPECT_EQ(banner->calls, Calls{"show"});
  until(35.25);
  EXPECT_EQ(banner->calls, (Calls{"show", "destroy", "request"}));
  Banner_AdManager::isSplashBannerAdLoaded = true;
  // The poll starts 0.25 s after the refresh.
  until(35.42);
  // The first poll is due at 35.2 + 0.25 = 35.45 s. At 35.42 the loaded flag is already set, yet
  // nothing may be shown.
  EXPECT_EQ(banner->calls.size(), 3u);
  until(35.48);
  EXPECT_EQ(banner->calls.back(), "show");
  EXPECT_FALSE(Banner_AdManager::isSplashBannerAdLoaded) << "the flag is consumed";
  EXPECT_FALSE(gm().isScheduled("showbannergameplay")) << "the poll stops once shown";

  // The next refresh 35.5 s later; this time the banner loads between two polls.
  until(70.65);
  // Still show, destroy, request, show. The refresh at 70.7 s adds destroy and request, which
  // makes six.
  EXPECT_EQ(banner->calls.size(), 4u);
  until(70.75);
  EXPECT_EQ(banner->calls.size(), 6u);
  until(71.2);  // polls at 70.95, 71.05, 71.15 found nothing
  EXPECT_TRUE(gm().isScheduled("showbannergameplay"));
  Banner_AdManager::isSplashBannerAdLoaded = true;
  until(71.24);
  // The flag was set after the 71.15 s poll, so the banner has to wait for the one at 71.25.
  EXPECT_EQ(banner->calls.size(), 6u);
  until(71.27);
  EXPECT_EQ(banner->calls.back(), "show");
  until(106.3);
  EXPECT_EQ(banner->calls.size(), 9u) << "third refresh at 106.2 s";
}

// With bannerDirect at 1 the poll still consumes the flag and ends, but leaves out the show.
TEST_F(BannerRefreshTest, AnExplicitlyHiddenBannerStaysHiddenAfterANewOneLoads) {
  store::bannerDirect.set(1);
  start(0, 0);
  until(35.3);
  Banner_AdManager::isSplashBannerAdLoaded = true;
  until(36);
  EXPECT_EQ(banner->calls, (Calls{"show", "destroy", "request"}));
  EXPECT_FALSE(Banner_AdManager::isSplashBannerAdLoaded);
  EXPECT_FALSE(gm().isScheduled("showbannergameplay"));
}

TEST_F(BannerRefreshTest, AfterLeavingTheLevelTheRefreshOnlyReschedules) {
  start(0, 0);
  until(1);
  GameManager::justGAmepley = true;
  // 75 s covers both the 35.2 s and the 70.7 s refresh.
  until(75);
  EXPECT_EQ(banner->calls, Calls{"show"});
  EXPECT_TRUE(gm().isScheduled("banner_impression_work"));
  EXPECT_FALSE(gm().isScheduled("showbannergameplay"));
}

TEST_F(BannerRefreshTest, TheRefreshStopsWhileTimeIsStopped) {
  start(0, 0);
  gm().pauseFnTime();
  // Steps a fixed 40 s of frames, because until() waits for game time and would never return while
  // it stands still.
  for (int i = 0; i < 60 * 40; ++i) engine.step(1.0 / 60);
  EXPECT_EQ(banner->calls, Calls{"show"});
}

}  // namespace
}  // namespace gw::test

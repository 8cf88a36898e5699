/*
 * Runs the ad break overlay in a gameplay scene and in the menu, and checks its count against the
 * ad calls it makes. Activating the overlay starts a break, which counts up, asks for an
 * interstitial on the way and hides the overlay at the end. The tests step the engine through this
 * and read the recorded calls, whose order matters as much as their number.
 */
#include "frontend/loading_for_ads.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_managers.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/main_menu.h"
#include "splash_fixture.h"

namespace gw::test {
namespace {

class AdBreakTest : public SplashTest {
 protected:
  // The doubles go in before the scene loads, and the calls made while loading are dropped, so the
  // list starts with the activation.
  void show(const std::string& scene) {
    installAdDoubles(engine);
    load(scene);
    overlay = obj("loading_for_ads");
    adCalls().clear();
    overlay->setActive(true);
  }
  int count(const std::string& call) const {
    return static_cast<int>(std::count(adCalls().begin(), adCalls().end(), call));
  }
  SceneObject* overlay = nullptr;
};

TEST_F(AdBreakTest, OneInterstitialAtThirtyFiveThenHidesAfterOneHundredAndOne) {
  show("_GamePlayMode1");
  auto* ads = overlay->getComponent<Loading_for_ads>();
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowRectBannerAd"});
  int interstitialAt = -1;
  int last = 0;
  // The five second limit ends the loop even if the overlay never hides itself.
  while (overlay->activeSelf() && engine.gameTime() < 5) {
    engine.step(kFrame);
    if (interstitialAt < 0 && count("Show_InterstitialAds") == 1) interstitialAt = ads->num;
    if (overlay->activeSelf()) last = ads->num;
  }
  EXPECT_EQ(interstitialAt, 35);
  EXPECT_EQ(count("Show_InterstitialAds"), 1);
  EXPECT_EQ(ads->num, 101);
  EXPECT_LE(last, 101);
  // 101 counts in 2.02 seconds is one count every 0.02 seconds, whatever the frame length; two
  // frames of slack cover the stepping.
  EXPECT_NEAR(engine.gameTime(), 2.02, 2 * kFrame);
  EXPECT_EQ(overlay->findPath("Percent")->getComponent<Text>()->text, "100%");
  EXPECT_EQ(overlay->findPath("LoadBar")->getComponent<Slider>()->value, 100);
  // Outside the menu the rectangle banner always goes.
  EXPECT_EQ(adCalls().back(), "HideRectBannerAd");
  seconds(1);
  EXPECT_EQ(ads->num, 101);  // the count stopped with the break
}

TEST_F(AdBreakTest, EachShowingRestartsTheCountAndAllowsOneMoreInterstitial) {
  show("_GamePlayMode1");
  // One second is about 50 counts, past the 35 that brings the interstitial, so the restarted
  // break asks for the second one. The rectangle banner is hidden once only, because the first
  // break never reached its end.
  seconds(1);
  overlay->setActive(false);
  overlay->setActive(true);  // shown again mid-break
  EXPECT_EQ(overlay->getComponent<Loading_for_ads>()->num, 0);
  seconds(3);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(count("Show_InterstitialAds"), 2);
  EXPECT_EQ(count("HideRectBannerAd"), 1);
}

TEST_F(AdBreakTest, MenuFlagsDecideTheBannersAtTheEnd) {
  struct Case {
    bool adaptive, hideRect;
    std::vector<std::string> calls;  // banner calls, start to end
  };
  // The adaptive flag adds a hide at the start and a show at the end; hideRect set to true leaves
  // out the call that hides the rectangle banner.
  const Case cases[] = {
      {true,
       false,
       {"HideAdaptiveBannerAd", "ShowRectBannerAd", "HideRectBannerAd", "ShowAdaptiveBannerAd"}},
      {true, true, {"HideAdaptiveBannerAd", "ShowRectBannerAd", "ShowAdaptiveBannerAd"}},
      {false, false, {"ShowRectBannerAd", "HideRectBannerAd"}},
      {false, true, {"ShowRectBannerAd"}},
  };
  for (const Case& c : cases) {
    // These flags are static and outlive a scene. They are set before the break starts because its
    // first banner call already depends on adaptive_Check.
    MainMenu::adaptive_Check = c.adaptive;
    MainMenu::hide_rect = c.hideRect;
    show("MainMenu");
    seconds(2.5);
    std::vector<std::string> banners;
    for (auto& call : adCalls())
      if (call != "Show_InterstitialAds") banners.push_back(call);
    EXPECT_EQ(banners, c.calls) << "adaptive_Check " << c.adaptive << " hide_rect " << c.hideRect;
    EXPECT_FALSE(overlay->activeSelf());
    engine.clear();
  }
}

}  // namespace
}  // namespace gw::test

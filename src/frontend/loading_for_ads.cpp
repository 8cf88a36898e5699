/*
 * Runs a timed overlay around an ad request. Activation resets the count, shows the rectangle
 * banner and starts a repeating tick; the tick moves the bar, asks for the interstitial, and
 * finally restores the banners and switches its own object off. Whoever shows it in the main menu
 * must set MainMenu's two banner flags first, since they are read here and not changed.
 */
#include "frontend/loading_for_ads.h"

#include "ads/ad_managers.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "frontend/loading_bar.h"
#include "frontend/main_menu.h"

namespace gw {
namespace {

constexpr int kInterstitialAt = 35;

bool inMainMenu(const Component& c) { return c.engine().sceneName() == "MainMenu"; }

void hideRect() { adCall(&RectBanner_AdManager::HideRectBannerAd); }

}  // namespace

void Loading_for_ads::describe(TypeBuilder& t) {
  t.field("number", &Loading_for_ads::number)
      .field("loadbar", &Loading_for_ads::loadbar)
      .field("num", &Loading_for_ads::num)
      .field("load", &Loading_for_ads::load)
      .op("loadingnum", &Loading_for_ads::loadingnum)
      .op("hide_ads", &Loading_for_ads::hide_ads);
}

void Loading_for_ads::onActivate() {
  adsshow = false;
  num = 0;
  // Overwrites whatever value the field held, so the count always ends at 100.
  load = 100;
  // Shown again before the last break ended: one count, not two running side by side.
  cancelScheduled("loadingnum");
  scheduleRepeating("loadingnum", 0.02, 0.02);
  if (inMainMenu(*this) && MainMenu::adaptive_Check)
    adCall(&AdaptiveBanner_AdManager::HideAdaptiveBannerAd);
  adCall(&RectBanner_AdManager::ShowRectBannerAd);
}

void Loading_for_ads::loadingnum() {
  ++num;
  // Tick 35 sets adsshow, so ticks 36 to 100 pass this test without asking again.
  if (num >= kInterstitialAt && !adsshow) {
    adsshow = true;
    adCall(&All_AdsManager::Show_InterstitialAds);
  }
  // 100 is still shown; tick 101, about 2 s in, closes the overlay.
  if (num > load) {
    hide_ads();
    object().setActive(false);
    cancelScheduled("loadingnum");
    return;
  }
  showCount(number, loadbar, num);
}

void Loading_for_ads::hide_ads() {
  // The flags are class-wide and belong to the menu, so in other scenes they are ignored and only
  // the rectangle is hidden.
  if (!inMainMenu(*this)) {
    hideRect();
    return;
  }
  if (!MainMenu::hide_rect) hideRect();
  if (MainMenu::adaptive_Check) adCall(&AdaptiveBanner_AdManager::ShowAdaptiveBannerAd);
}

GW_COMPONENT(Loading_for_ads);

}  // namespace gw

/*
 * Each hook tells all three banner managers what to do when it activates, so the result does not
 * depend on which panel showed before. Nothing is undone on deactivation; the banners stay as set
 * until another call changes them.
 */
#include "frontend/banner_hooks.h"

#include "ads/ad_managers.h"
#include "engine/core/reflection.h"

namespace gw {

void Screens_AdManager::onActivate() {
  adCall(&Banner_AdManager::ShowBannerAd);
  adCall(&AdaptiveBanner_AdManager::ShowAdaptiveBannerAd);
  adCall(&RectBanner_AdManager::HideRectBannerAd);
}

void GamePlay_AdManager::onActivate() {
  adCall(&Banner_AdManager::ShowBannerAd);
  adCall(&RectBanner_AdManager::HideRectBannerAd);
  adCall(&AdaptiveBanner_AdManager::HideAdaptiveBannerAd);
}

void DialogScreens_AdManager::onActivate() {
  adCall(&Banner_AdManager::HideBannerAd);
  adCall(&RectBanner_AdManager::ShowRectBannerAd);
  adCall(&AdaptiveBanner_AdManager::ShowAdaptiveBannerAd);
}

GW_COMPONENT(Screens_AdManager);
GW_COMPONENT(GamePlay_AdManager);
GW_COMPONENT(DialogScreens_AdManager);

}  // namespace gw

/*
 * Picks the notice or the loading panel from the stored acceptance and starts three repeating
 * polls, one for each splash ad. Each poll watches a flag shared with its ad manager, and
 * showWhenLoaded clears that flag, shows the ad and reports success. The poll then cancels itself,
 * so it runs until its ad has been shown.
 */
#include "frontend/privacy_script.h"

#include "ads/ad_managers.h"
#include "engine/core/reflection.h"
#include "level/object_ops.h"
#include "store/keys.h"

namespace gw {
namespace {

// Shows a splash ad once its manager reports it loaded; true when it did (polling can stop).
template <class Manager>
bool showWhenLoaded(Shared<bool>& loaded, void (Manager::*show)()) {
  if (!loaded) return false;
  // Cleared before the show call, so one load leads to one show.
  loaded = false;
  adCall(show);
  return true;
}

}  // namespace

void privacy_script::describe(TypeBuilder& t) {
  t.field("privacy_panel", &privacy_script::privacy_panel)
      .field("loading_panel", &privacy_script::loading_panel)
      .op("accept_privacy", &privacy_script::accept_privacy)
      .op("cancel_privacy", &privacy_script::cancel_privacy)
      .op("show_banner", &privacy_script::show_banner)
      .op("showarectangle", &privacy_script::showarectangle)
      .op("showIntersetial", &privacy_script::showIntersetial);
}

void privacy_script::onCreate() {
  store::fromnext.set(0);
  // Any nonzero value counts as accepted, and the two panels always get opposite states.
  bool accepted = store::ACCEPT_POLICY.get() != 0;
  ops::setActive(privacy_panel, !accepted);
  ops::setActive(loading_panel, accepted);
  // The polls are scheduled by operation name, so these strings must match those in describe and
  // in the cancelScheduled calls; a mismatch there would leave a poll running.
  scheduleRepeating("showarectangle", 1, 0.25);
  scheduleRepeating("showIntersetial", 3, 0.25);
  scheduleRepeating("show_banner", 0.25, 0.1);
}

void privacy_script::showLoadingPanel() {
  ops::setActive(privacy_panel, false);
  ops::setActive(loading_panel, true);
}

void privacy_script::accept_privacy() {
  store::ACCEPT_POLICY.set(1);
  showLoadingPanel();
}

// Declining never blocks the game; nothing is stored, so the notice shows again next start.
void privacy_script::cancel_privacy() { showLoadingPanel(); }

void privacy_script::show_banner() {
  if (showWhenLoaded(Banner_AdManager::isSplashBannerAdLoaded, &Banner_AdManager::ShowBannerAd))
    cancelScheduled("show_banner");
}

void privacy_script::showarectangle() {
  if (showWhenLoaded(RectBanner_AdManager::isRectBannerAdLoaded_Splash,
                     &RectBanner_AdManager::ShowRectBannerAd))
    cancelScheduled("showarectangle");
}

void privacy_script::showIntersetial() {
  if (showWhenLoaded(Interstitial_AdManager::isSplashInterstitialAdLoaded,
                     &Interstitial_AdManager::ShowInterstitialAd))
    cancelScheduled("showIntersetial");
}

GW_COMPONENT(privacy_script);

}  // namespace gw

/*
 * Runs three kinds of banner through one life cycle of request, load, show or hide, and destroy.
 * The public operations are thin wrappers over BannerAdManager, which builds a view from the kind_
 * constants, the id at index and the position text. Load results come back through ads::onMain:
 * success sets loaded and calls the subclass's markFresh, failure schedules the request operation
 * again by name. The standard banner also records in store::bannerDirect whether it was last
 * hidden.
 */
#include "ads/banner_ad_managers.h"

#include "ads/ad_support.h"
#include "ads/all_ads_manager.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "store/keys.h"

namespace gw {
namespace {

using adnet::BannerEdge;
using adnet::BannerSize;

// BannerAdManager keeps only a reference to its Kind, so these constants have to outlive the
// managers, which their namespace scope ensures.
const BannerAdManager::Kind kStandard{BannerSize::Standard, "Banner_AdManager", "RequestBannerAd",
                                      false};
const BannerAdManager::Kind kAdaptive{BannerSize::Adaptive, "AdaptiveBanner_AdManager",
                                      "RequestAdaptiveBannerAd", true};
const BannerAdManager::Kind kRect{BannerSize::MediumRectangle, "RectBanner_AdManager",
                                  "RequestRectBannerAd", false};

// Matches the whole text, case included: "TopLeft" gives the top left corner, while "topleft" is
// logged under the manager's name and placed at the bottom, so an unknown position still yields a
// banner.
BannerEdge edgeOf(const std::string& p, const char* manager) {
  static const std::pair<const char*, BannerEdge> edges[] = {
      {"Top", BannerEdge::Top},
      {"Bottom", BannerEdge::Bottom},
      {"Center", BannerEdge::Center},
      {"TopLeft", BannerEdge::TopLeft},
      {"TopRight", BannerEdge::TopRight},
      {"BottomLeft", BannerEdge::BottomLeft},
      {"BottomRight", BannerEdge::BottomRight}};
  for (auto& [name, edge] : edges)
    if (p == name) return edge;
  logError(std::string(manager) + ": unknown banner position \"" + p + "\"; using Bottom");
  return BannerEdge::Bottom;
}

// Binds the shared base members to each class's own registered names; for the standard banner,
// "_bannerCount" is index.
template <class M>
void describeBanner(TypeBuilder& t, const char* ids, const char* count, const char* retry,
                    const char* loaded, const char* position) {
  t.field(ids, &M::unitIds)
      .field(count, &M::index)
      .field(retry, &M::retryAttempt)
      .field(loaded, &M::loaded)
      .field(position, &M::position)
      .field("RAM_CHECK", &M::RAM_CHECK);
}

}  // namespace

// Defined in this source file although the header declares it. That links because the onStart
// calls that instantiate it are here too; a call with another M from another source file would
// not.
template <class M>
bool BannerAdManager::start(Shared<Ref<M>>& instance, M& self) {
  if (!ads::takeInstance(instance, self)) return false;
  // Test mode is read here, at start, so a later change of isTestAds does not swap this manager's
  // ids. With no All_AdsManager present the configured ids stay.
  if (All_AdsManager* c = All_AdsManager::Instance.get().get(); c && c->isTestAds)
    ads::useTestIds(unitIds, adnet::test_ids::kBanner);
  return true;
}

void BannerAdManager::request() {
  // Checked before the old view is destroyed, so a refused request leaves the present banner in
  // place.
  if (!ads::canRequest(RAM_CHECK)) return;
  if (bannerView) bannerView->Destroy();
  bannerView = std::make_shared<adnet::BannerView>(ads::unitIdAt(unitIds, index, kind_.manager),
                                                   kind_.size, edgeOf(position, kind_.manager));
  auto& v = *bannerView;
  // Handlers are attached before LoadAd, so no event of this load can arrive without a receiver. A
  // new view starts without them, so each request sets them again.
  v.OnBannerAdLoaded = ads::onMain(*this, [](BannerAdManager& m) { m.loadedOnMain(); });
  v.OnBannerAdLoadFailed =
      ads::onMain(*this, [](BannerAdManager& m, adnet::AdError e) { m.failedOnMain(e); });
  v.OnAdFullScreenContentOpened = [] { ads::log("Banner ad opening."); };
  v.OnAdFullScreenContentClosed = [] { ads::log("Banner ad closed."); };
  v.OnAdPaid = [](adnet::AdValue a) {
    ads::log(ads::paidLine("Banner ad received a paid event.", a));
  };
  v.LoadAd();
  // Hidden as soon as the load has started, so the banner does not appear by itself on completion;
  // show() reveals it.
  v.Hide();
}

void BannerAdManager::loadedOnMain() {
  if (kind_.adaptiveLines) {
    ads::log("HandleAdLoaded event received");
    // The event was handed over to the main thread, so destroy() may have dropped the view before
    // this runs.
    if (bannerView)
      ads::log("Ad Height: " + std::to_string(bannerView->GetHeightInPixels()) +
               ", width: " + std::to_string(bannerView->GetWidthInPixels()));
  } else {
    ads::log("Banner ad loaded.");
  }
  loaded = true;
  // The standard and rectangle banners raise a static flag here, the adaptive banner a field of
  // its own instance.
  markFresh();
  retryAttempt = 0;
}

void BannerAdManager::failedOnMain(const adnet::AdError& e) {
  ads::log(kind_.adaptiveLines ? "HandleFailedToReceiveAd event received with message: "
                               : "Banner ad failed to load with error: " + e.message);
  loaded = false;
  // Counted before the delay is computed, so the first failure passes 1; a successful load returns
  // the count to 0. The index stays, so the retry asks for the same id.
  ++retryAttempt;
  schedule(kind_.requestOp, ads::backoffSeconds(retryAttempt));
}

// A call made offline or without a view is dropped, not remembered, so the caller has to ask again
// later.
void BannerAdManager::show() {
  if (!Device::online()) return;
  if (bannerView && loaded) bannerView->Show();
}

void BannerAdManager::hide() {
  if (bannerView) bannerView->Hide();
}

void BannerAdManager::destroy() {
  if (!bannerView) return;
  // Offline the view and index are kept, so show() can bring the same banner back once the
  // connection returns.
  if (!Device::online()) {
    bannerView->Hide();
    return;
  }
  bannerView->Destroy();
  bannerView = nullptr;
  // With two ids the index goes 0, 1, 0; an empty list also gives 0.
  ++index;
  if (index >= static_cast<int>(unitIds.size())) index = 0;
}

// --- standard banner ---

Banner_AdManager::Banner_AdManager() : BannerAdManager(kStandard) {}

void Banner_AdManager::describe(TypeBuilder& t) {
  // The strings follow describeBanner's order of ids, count, retry, loaded and position. All have
  // the same type, so the compiler would not catch a swap.
  describeBanner<Banner_AdManager>(t, "bannerAdUnitIDs", "_bannerCount", "bannerRetryAttempt",
                                   "isBannerAdLoaded", "bannerAdPosition");
  t.op("RequestBannerAd", &Banner_AdManager::RequestBannerAd)
      .op("ShowBannerAd", &Banner_AdManager::ShowBannerAd)
      .op("HideBannerAd", &Banner_AdManager::HideBannerAd)
      .op("DestroyBannerAd", &Banner_AdManager::DestroyBannerAd);
}

void Banner_AdManager::onStart() {
  // Reset only when start succeeds, so a duplicate does not overwrite the stored value.
  if (start(Instance, *this)) store::bannerDirect.set(0);
}
void Banner_AdManager::onDestroy() { releaseInstance(Instance, *this); }

void Banner_AdManager::RequestBannerAd() {
  store::bannerDirect.set(0);
  ads::log("Requesting Banner ad.");
  request();
}
void Banner_AdManager::ShowBannerAd() {
  store::bannerDirect.set(0);
  show();
}
void Banner_AdManager::HideBannerAd() {
  // Only a hide stores 1; start, request, show and destroy store 0. The value is written before
  // the shared call, so it records what was asked even when show() does nothing offline.
  store::bannerDirect.set(1);
  hide();
}
void Banner_AdManager::DestroyBannerAd() {
  store::bannerDirect.set(0);
  destroy();
}

// --- adaptive banner ---

AdaptiveBanner_AdManager::AdaptiveBanner_AdManager() : BannerAdManager(kAdaptive) {}

void AdaptiveBanner_AdManager::describe(TypeBuilder& t) {
  describeBanner<AdaptiveBanner_AdManager>(t, "adaptiveAdUnitIDs", "_AdaptiveBannerCount",
                                           "adaptiveBannerRetryAttempt", "isAdaptiveBannerAdLoaded",
                                           "_AdPositionAdaptive");
  t.field("isAdaptiveBannerAdLoaded_onMainMenu",
          &AdaptiveBanner_AdManager::isAdaptiveBannerAdLoaded_onMainMenu)
      .op("RequestAdaptiveBannerAd", &AdaptiveBanner_AdManager::RequestAdaptiveBannerAd)
      .op("ShowAdaptiveBannerAd", &AdaptiveBanner_AdManager::ShowAdaptiveBannerAd)
      .op("HideAdaptiveBannerAd", &AdaptiveBanner_AdManager::HideAdaptiveBannerAd)
      .op("DestroyAdaptiveBannerAd", &AdaptiveBanner_AdManager::DestroyAdaptiveBannerAd);
}

// The result can be ignored, as no further setup depends on it.
void AdaptiveBanner_AdManager::onStart() { start(Instance, *this); }
void AdaptiveBanner_AdManager::onDestroy() { releaseInstance(Instance, *this); }

void AdaptiveBanner_AdManager::RequestAdaptiveBannerAd() {
  ads::log("Requesting Banner ad.");
  request();
}
void AdaptiveBanner_AdManager::ShowAdaptiveBannerAd() { show(); }
void AdaptiveBanner_AdManager::HideAdaptiveBannerAd() { hide(); }
void AdaptiveBanner_AdManager::DestroyAdaptiveBannerAd() { destroy(); }

// --- medium rectangle ---

RectBanner_AdManager::RectBanner_AdManager() : BannerAdManager(kRect) {}

// "RequestRectBannerAd" is also the operation that kRect names for retries, so the two strings
// have to change together.
void RectBanner_AdManager::describe(TypeBuilder& t) {
  describeBanner<RectBanner_AdManager>(t, "rectBannerAdUnitIDs", "_rectBannerCount",
                                       "rectangleRetryAttempt", "isRectBannerAdLoaded",
                                       "rectBannerAdPosition");
  t.op("RequestRectBannerAd", &RectBanner_AdManager::RequestRectBannerAd)
      .op("ShowRectBannerAd", &RectBanner_AdManager::ShowRectBannerAd)
      .op("HideRectBannerAd", &RectBanner_AdManager::HideRectBannerAd)
      .op("DestroyRectBannerAd", &RectBanner_AdManager::DestroyRectBannerAd);
}

void RectBanner_AdManager::onStart() { start(Instance, *this); }
void RectBanner_AdManager::onDestroy() { releaseInstance(Instance, *this); }

void RectBanner_AdManager::RequestRectBannerAd() {
  ads::log("Requesting Banner ad.");
  request();
}
void RectBanner_AdManager::ShowRectBannerAd() { show(); }
void RectBanner_AdManager::HideRectBannerAd() { hide(); }
void RectBanner_AdManager::DestroyRectBannerAd() { destroy(); }

GW_COMPONENT(Banner_AdManager);
GW_COMPONENT(AdaptiveBanner_AdManager);
GW_COMPONENT(RectBanner_AdManager);

}  // namespace gw

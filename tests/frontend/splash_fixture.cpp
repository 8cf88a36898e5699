#include "splash_fixture.h"

#include "ad_double.h"
#include "ads/ad_managers.h"
#include "engine/core/reflection.h"

namespace gw::test {

std::vector<std::string>& adCalls() {
  static std::vector<std::string> calls;
  return calls;
}

namespace {

void note(const char* what) { adCalls().push_back(what); }

struct SplashAllAdsDouble : AdDouble<All_AdsManager> {
  static void describe(TypeBuilder&) {}
  void Show_InterstitialAds() override { note("Show_InterstitialAds"); }
  // The reward callback is dropped without being run, so a test sees the request but no payout
  // follows.
  void Show_RewardedAds(std::function<void()>) override { note("Show_RewardedAds"); }
  void LogEvent(std::string) override { note("LogEvent"); }
  void InitAds_onMainMenu() override { note("InitAds_onMainMenu"); }
};
struct SplashBannerDouble : AdDouble<Banner_AdManager> {
  static void describe(TypeBuilder&) {}
  void RequestBannerAd() override { note("RequestBannerAd"); }
  void ShowBannerAd() override { note("ShowBannerAd"); }
  void HideBannerAd() override { note("HideBannerAd"); }
  void DestroyBannerAd() override { note("DestroyBannerAd"); }
};
struct SplashAdaptiveDouble : AdDouble<AdaptiveBanner_AdManager> {
  static void describe(TypeBuilder&) {}
  void RequestAdaptiveBannerAd() override { note("RequestAdaptiveBannerAd"); }
  void ShowAdaptiveBannerAd() override { note("ShowAdaptiveBannerAd"); }
  void HideAdaptiveBannerAd() override { note("HideAdaptiveBannerAd"); }
  void DestroyAdaptiveBannerAd() override { note("DestroyAdaptiveBannerAd"); }
};
struct SplashRectDouble : AdDouble<RectBanner_AdManager> {
  static void describe(TypeBuilder&) {}
  void RequestRectBannerAd() override { note("RequestRectBannerAd"); }
  void ShowRectBannerAd() override { note("ShowRectBannerAd"); }
  void HideRectBannerAd() override { note("HideRectBannerAd"); }
  void DestroyRectBannerAd() override { note("DestroyRectBannerAd"); }
};
struct SplashInterstitialDouble : AdDouble<Interstitial_AdManager> {
  static void describe(TypeBuilder&) {}
  void RequestAndLoadInterstitialAd() override { note("RequestAndLoadInterstitialAd"); }
  void ShowInterstitialAd() override { note("ShowInterstitialAd"); }
  void Show_SplashInterstitialAd() override { note("Show_SplashInterstitialAd"); }
  void DestroyInterstitialAd() override { note("DestroyInterstitialAd"); }
};

GW_COMPONENT(SplashAllAdsDouble);
GW_COMPONENT(SplashBannerDouble);
GW_COMPONENT(SplashAdaptiveDouble);
GW_COMPONENT(SplashRectDouble);
GW_COMPONENT(SplashInterstitialDouble);

template <class Double, class Manager>
void install(SceneObject& o) {
  // `template` is required because the type before it depends on Double; without it the `<` would
  // parse as less-than.
  Manager::Instance = o.addComponent<Double>()->template refAs<Manager>();
}

}  // namespace

void installAdDoubles(Engine& engine) {
  SceneObject* o = engine.createObject("AdDoubles");
  // Tests install the doubles before loading the scene under test, so the object has to survive
  // that load.
  o->keepAcrossLoads();
  install<SplashAllAdsDouble, All_AdsManager>(*o);
  install<SplashBannerDouble, Banner_AdManager>(*o);
  install<SplashAdaptiveDouble, AdaptiveBanner_AdManager>(*o);
  install<SplashRectDouble, RectBanner_AdManager>(*o);
  install<SplashInterstitialDouble, Interstitial_AdManager>(*o);
}

}  // namespace gw::test

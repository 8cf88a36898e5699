#pragma once
// The ads coordinator and the ad format managers as the rest of the game reaches them: through
// each class's shared Instance. The game must run while they are absent (as in builds and
// scenes without ads), so every call goes through adCall(), a logged no-op without a manager.
#include <functional>
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace gw {

// The banner refresh every scene runs: a fresh banner 35.2 s after the start, then every
// 35.5 s; a new banner is polled for every 0.1 s from 0.25 s after the request.
namespace banner_timing {
constexpr double kFirstRefresh = 35.2;
constexpr double kRefreshPeriod = 35.5;
constexpr double kPollFirst = 0.25;
constexpr double kPollPeriod = 0.1;
}  // namespace banner_timing

class All_AdsManager : public Component {
 public:
  static inline Shared<Ref<All_AdsManager>> Instance;
  static inline Shared<bool> _isInitialized{false};
  static inline Shared<bool> _AdShownCheckForAppOpen{false};
  static inline Shared<bool> Show_SplashInterstitial{false};

  virtual void Show_InterstitialAds() = 0;
  // Runs `reward` once when a rewarded video pays out.
  virtual void Show_RewardedAds(std::function<void()> reward) = 0;
  virtual void LogEvent(std::string eventName) = 0;
  virtual void InitAds_onMainMenu() = 0;
};

class Banner_AdManager : public Component {
 public:
  static inline Shared<Ref<Banner_AdManager>> Instance;
  static inline Shared<bool> isSplashBannerAdLoaded{false};
  virtual void RequestBannerAd() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  virtual void DestroyBannerAd() = 0;
};

class AdaptiveBanner_AdManager : public Component {
 public:
  static inline Shared<Ref<AdaptiveBanner_AdManager>> Instance;
  bool isAdaptiveBannerAdLoaded_onMainMenu = false;
  virtual void RequestAdaptiveBannerAd() = 0;
  virtual void ShowAdaptiveBannerAd() = 0;
  virtual void HideAdaptiveBannerAd() = 0;
  virtual void DestroyAdaptiveBannerAd() = 0;
};

class RectBanner_AdManager : public Component {
 public:
  static inline Shared<Ref<RectBanner_AdManager>> Instance;
  static inline Shared<bool> isRectBannerAdLoaded_Splash{false};
  virtual void RequestRectBannerAd() = 0;
  virtual void ShowRectBannerAd() = 0;
  virtual void HideRectBannerAd() = 0;
  virtual void DestroyRectBannerAd() = 0;
};

class Interstitial_AdManager : public Component {
 public:
  static inline Shared<Ref<Interstitial_AdManager>> Instance;
  static inline Shared<bool> isSplashInterstitialAdLoaded{false};
  static inline Shared<bool> SplashIntersetialIsDone{false};
  virtual void RequestAndLoadInterstitialAd() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void Show_SplashInterstitialAd() = 0;
  virtual void DestroyInterstitialAd() = 0;
};

class Rewarded_AdManager : public Component {
 public:
  static inline Shared<Ref<Rewarded_AdManager>> Instance;
  virtual void RequestAndLoadRewardedAd() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void GrantReward() = 0;
};

class AppOpen_AdManager : public Component {
 public:
  static inline Shared<Ref<AppOpen_AdManager>> Instance;
  virtual void RequestAndLoadAppOpenAd() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual bool IsAppOpenAdAvailable() const = 0;
};

// Calls `fn` on Manager's Instance, or logs that the manager is absent and does nothing.
template <class Manager, class Fn>
void adCall(const char* what, Fn&& fn) {
  if (Manager* m = Manager::Instance.get().get()) {
    fn(*m);
    return;
  }
  logLine(std::string("ads: no manager for ") + what + "; skipped");
}

}  // namespace gw

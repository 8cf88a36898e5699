#pragma once
// The three banner managers: standard (320 x 50), medium rectangle (300 x 250) and anchored
// adaptive (full width). One mechanism in BannerAdManager; each class names its fields and
// differs only in its size, its log lines and its fresh-ad flag. Banners always load hidden and
// appear only through Show; a destroy rotates to the next id, but offline it only hides.
//
// Main thread, except the SDK events, which hand their work to the main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/adnet/primary_sdk.h"

namespace gw {

class TypeBuilder;

class BannerAdManager : public Component {
 public:
  struct Kind {
    adnet::BannerSize size;
    const char* manager;    // class name, for errors
    const char* requestOp;  // the operation a failed load schedules
    bool adaptiveLines;     // the adaptive banner's own log lines
  };

  std::vector<std::string> unitIds;
  int index = 0;
  int retryAttempt = 0;
  bool loaded = false;
  std::string position =
      "Bottom";  // Top, Bottom, Center, TopLeft, TopRight, BottomLeft, BottomRight
  int RAM_CHECK = 0;
  std::shared_ptr<adnet::BannerView> bannerView;

  bool visible() const { return bannerView && bannerView->visible(); }

 protected:
  explicit BannerAdManager(const Kind& kind) : kind_(kind) {}
  // Scene start: Instance taken, ids in test mode; false for a duplicate.
  template <class M>
  bool start(Shared<Ref<M>>& instance, M& self);
  void request();
  void show();
  void hide();
  void destroy();
  virtual void markFresh() = 0;

 private:
  void loadedOnMain();
  void failedOnMain(const adnet::AdError& e);
  const Kind& kind_;
};

class Banner_AdManager : public BannerAdManager {
 public:
  static void describe(TypeBuilder& t);
  static inline Shared<Ref<Banner_AdManager>> Instance;
  static inline Shared<bool> isSplashBannerAdLoaded{false};
  Banner_AdManager();
  bool isBannerAdLoaded() const { return loaded; }

  virtual void RequestBannerAd();
  virtual void ShowBannerAd();
  virtual void HideBannerAd();
  virtual void DestroyBannerAd();
  void onStart() override;
  void onDestroy() override;

 protected:
  void markFresh() override { isSplashBannerAdLoaded = true; }
};

class AdaptiveBanner_AdManager : public BannerAdManager {
 public:
  static void describe(TypeBuilder& t);
  static inline Shared<Ref<AdaptiveBanner_AdManager>> Instance;
  bool isAdaptiveBannerAdLoaded_onMainMenu = false;
  AdaptiveBanner_AdManager();
  bool isAdaptiveBannerAdLoaded() const { return loaded; }

  virtual void RequestAdaptiveBannerAd();
  virtual void ShowAdaptiveBannerAd();
  virtual void HideAdaptiveBannerAd();
  virtual void DestroyAdaptiveBannerAd();
  void onStart() override;
  void onDestroy() override;

 protected:
  void markFresh() override { isAdaptiveBannerAdLoaded_onMainMenu = true; }
};

class RectBanner_AdManager : public BannerAdManager {
 public:
  static void describe(TypeBuilder& t);
  static inline Shared<Ref<RectBanner_AdManager>> Instance;
  static inline Shared<bool> isRectBannerAdLoaded_Splash{false};
  RectBanner_AdManager();
  bool isRectBannerAdLoaded() const { return loaded; }

  virtual void RequestRectBannerAd();
  virtual void ShowRectBannerAd();
  virtual void HideRectBannerAd();
  virtual void DestroyRectBannerAd();
  void onStart() override;
  void onDestroy() override;

 protected:
  void markFresh() override { isRectBannerAdLoaded_Splash = true; }
};

}  // namespace gw

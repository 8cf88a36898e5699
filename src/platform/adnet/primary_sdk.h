#pragma once
// The simulated primary ad network: start-up, banners of three sizes, interstitial, rewarded
// and app-open ads, a main-thread dispatcher and an application state notifier.
//
// Threads: create, load, show, hide and destroy are called on the main thread. Every event
// (the On... members and the completion callbacks) is raised on the network's own thread after
// the latency of the settings, as the real thing does; a handler that touches game state hands
// its work to MobileAds::runOnMainThread. Set an ad's handlers before loading it; they are not
// changed afterwards. A destroyed ad raises nothing more.
//
// Test unit ids: the published ids below always get a test ad (the fill share still applies).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/ad_screen.h"

namespace gw::adnet {

namespace test_ids {
inline constexpr const char* kBanner = "sim-test/banner";
inline constexpr const char* kInterstitial = "sim-test/interstitial";
inline constexpr const char* kRewarded = "sim-test/rewarded";
inline constexpr const char* kAppOpen = "sim-test/appopen";
}  // namespace test_ids

struct AdError {
  int code = 0;
  std::string message;
};
inline constexpr int kErrorInvalidRequest = 1;
inline constexpr int kErrorNoFill = 3;
inline constexpr int kErrorNetwork = 2;
inline constexpr int kErrorNotReady = 4;  // a show before the ad loaded, or after it was used

struct AdValue {
  std::string currencyCode = "USD";
  int64_t value = 0;  // micros
};
struct Reward {
  std::string type = "coins";
  double amount = 1;
};
struct InitStatus {
  std::string adapters = "sim";
};

enum class AppState { Background, Foreground };
const char* appStateName(AppState s);  // "Background", "Foreground"

class MobileAds {
 public:
  // Starts the network; `done` gets a status on success, nullptr when start-up fails.
  static void initialize(std::function<void(const InitStatus*)> done);
  // Runs `work` on the main thread during the next frame.
  static void runOnMainThread(std::function<void()> work);
  static bool initialized();
};

// The application state notifier: every subscription is called once per change, on the
// network's thread (subscribing twice means two calls).
class AppStateNotifier {
 public:
  static void subscribe(std::function<void(AppState)> handler);
  static size_t subscriptions();
  // The platform reports the app going to the background or coming back.
  static void raise(AppState state);
};

// Shared by the full-screen formats.
struct FullScreenEvents {
  std::function<void()> OnAdLoaded;
  std::function<void(AdError)> OnAdFailedToLoad;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(AdError)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void(AdValue)> OnAdPaid;
};

class SimAd;  // the shared life of a simulated ad (primary_sdk.cpp)

class BannerView {
 public:
  BannerView(std::string unitId, BannerSize size, BannerEdge edge);
  ~BannerView();
  std::function<void()> OnBannerAdLoaded;
  std::function<void(AdError)> OnBannerAdLoadFailed;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(AdValue)> OnAdPaid;

  void LoadAd();
  void Show();
  void Hide();
  void Destroy();
  float GetHeightInPixels() const;
  float GetWidthInPixels() const;
  bool visible() const;
  const std::string& unitId() const;

 private:
  struct Screen;  // the strip and whether it is wanted; main thread only
  std::shared_ptr<SimAd> sim_;
  std::shared_ptr<Screen> screen_;
};

class InterstitialAd : public FullScreenEvents {
 public:
  explicit InterstitialAd(std::string unitId);
  ~InterstitialAd();
  void LoadAd();
  bool IsLoaded() const;
  void Show();
  void Destroy();
  const std::string& unitId() const;

 private:
  std::shared_ptr<SimAd> sim_;
};

class RewardedAd : public FullScreenEvents {
 public:
  explicit RewardedAd(std::string unitId);
  ~RewardedAd();
  std::function<void(Reward)> OnUserEarnedReward;
  void LoadAd();
  bool IsLoaded() const;
  void Show();
  const std::string& unitId() const;

 private:
  std::shared_ptr<SimAd> sim_;
};

enum class ScreenOrientation { Portrait, Landscape };

class AppOpenAd {
 public:
  ~AppOpenAd();
  // Loads an app-open ad; `done` gets the ad or an error, on the network's thread.
  static void Load(const std::string& unitId, ScreenOrientation orientation,
                   std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> done);
  std::function<void()> OnAdFullScreenContentOpened;  // presented
  std::function<void()> OnAdFullScreenContentClosed;  // dismissed
  std::function<void(AdError)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void(AdValue)> OnAdPaid;
  void Show();
  void Destroy();
  const std::string& unitId() const;

 private:
  AppOpenAd() = default;
  std::shared_ptr<SimAd> sim_;
};

}  // namespace gw::adnet

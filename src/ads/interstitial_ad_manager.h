#pragma once
// Interstitial_AdManager: one full-screen interstitial at a time. Ids rotate after each close
// and wrap to 1, not 0: the first id serves only the first interstitial of the run. Failed loads
// retry after 2, 4, 8 ... 64 s; the first interstitial closed in the splash scene asks for no
// successor.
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

class Interstitial_AdManager : public Component {
 public:
  static void describe(TypeBuilder& t);

  static inline Shared<Ref<Interstitial_AdManager>> Instance;
  static inline Shared<bool> isSplashInterstitialAdLoaded{false};
  static inline Shared<bool> SplashIntersetialIsDone{false};

  std::vector<std::string> interstitialAdUnitIDs;
  int _interstitialCount = 0;
  int interstitialRetryAttempt = 0;
  bool isInterstitialAdLoaded = false;
  int RAM_CHECK = 0;
  std::shared_ptr<adnet::InterstitialAd> interstitialAd;

  virtual void RequestAndLoadInterstitialAd();
  virtual void ShowInterstitialAd();
  virtual void Show_SplashInterstitialAd();
  virtual void DestroyInterstitialAd();
  // Held and reported loaded by the network.
  bool ready() const { return interstitialAd && interstitialAd->IsLoaded(); }

  void onStart() override;
  void onDestroy() override;

 private:
  void loaded();
  void failedToLoad(adnet::AdError e);
  void opening();
  void failedToShow();
  void closed();
};

}  // namespace gw

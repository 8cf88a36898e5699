#pragma once
// Rewarded_AdManager: one rewarded video at a time, and the pending reward of whoever asked
// last. Both networks pay through GrantReward, which runs that reward once.
//
// Main thread, except the SDK events, which hand their work to the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/adnet/primary_sdk.h"

namespace gw {

class TypeBuilder;

class Rewarded_AdManager : public Component {
 public:
  static void describe(TypeBuilder& t);

  static inline Shared<Ref<Rewarded_AdManager>> Instance;

  std::vector<std::string> rewardedAdUnitIDs;
  int _RewardedCount = 0;
  int rewardedRetryAttempt = 0;
  bool isRewardedAdLoaded = false;
  int RAM_CHECK = 0;
  std::shared_ptr<adnet::RewardedAd> rewardedAd;
  std::function<void()> _RewardedCallback;

  virtual void RequestAndLoadRewardedAd();
  virtual void ShowRewardedAd();
  virtual void GrantReward();

  void onStart() override;
  void onDestroy() override;

 private:
  void loaded();
  void failedToLoad();
  void opening();
  void failedToShow(adnet::AdError e);
  void closed();
};

}  // namespace gw

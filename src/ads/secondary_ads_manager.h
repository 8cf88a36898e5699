#pragma once
// Secondary_AdsManager: the second network's interstitial and rewarded videos, the fallback
// of the coordinator when the primary network has none. It listens to every callback of that
// network; a completed rewarded video pays through Rewarded_AdManager::GrantReward.
//
// Threads: operations on the main thread. The network calls the listener on its own thread;
// load and show failures clear _AdShownCheckForAppOpen there, the rest goes to the main thread.
#include <memory>
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "platform/adnet/video_network.h"

namespace gw {

class TypeBuilder;

class Secondary_AdsManager : public Component {
 public:
  static void describe(TypeBuilder& t);
  static inline Shared<Ref<Secondary_AdsManager>> Instance;

  std::string secondaryGameId;
  std::string VIDEO_PLACEMENT;
  std::string REWARDED_VIDEO_PLACEMENT;
  bool init_SecondaryADsBool = false;
  bool interstitialSecondaryBool = false;
  bool rewardedSecondaryBool = false;
  int RAM_CHECK = 0;

  void initSecondary_ADs();
  void ShowSecondaryRewardedVideo();
  void showSecondaryRewardOnly();
  // Shows a placement with this manager listening (the coordinator's fallback).
  void showPlacement(const std::string& placementId);

  // The network's callbacks, on the main thread.
  void initialized();
  void placementLoaded(const std::string& placementId);
  void showStarted(const std::string& placementId);
  void showCompleted(const std::string& placementId, adnet::VideoCompletion state);

  void onStart() override;
  void onDestroy() override;

 private:
  class Listener;
  std::shared_ptr<Listener> listener();
  std::shared_ptr<Listener> listener_;
};

}  // namespace gw

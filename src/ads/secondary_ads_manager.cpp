/*
 * Runs a second video ad network: it initializes the network, loads a rewarded and an interstitial
 * placement, and shows them on request. initSecondary_ADs starts the cycle; the network answers
 * through the Listener, which posts work to the main thread, where the manager's handlers raise
 * the ready flags, pay the reward and request further loads. One Listener object serves
 * initialization, loading and showing. All_AdsManager::_AdShownCheckForAppOpen is shared with the
 * coordinator: it is raised when a video starts, and cleared when one loads, completes or fails.
 */
#include "ads/secondary_ads_manager.h"

#include "ads/ad_support.h"
#include "ads/all_ads_manager.h"
#include "ads/rewarded_ad_manager.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {

using adnet::VideoCompletion;

// Every callback of the network, on its thread: logs and the app-open flag here, the rest on
// the main thread through a handle that knows when the manager is gone.
class Secondary_AdsManager::Listener : public adnet::VideoInitListener,
                                       public adnet::VideoLoadListener,
                                       public adnet::VideoShowListener {
 public:
  explicit Listener(Ref<Secondary_AdsManager> m) : manager_(std::move(m)) {}

  void OnInitializationComplete() override {
    ads::log("Init Success");
    onMain([](Secondary_AdsManager& m) { m.initialized(); });
  }
  void OnInitializationFailed(adnet::VideoInitError error, const std::string& message) override {
    ads::log(std::string("Init Failed: [") + adnet::videoInitErrorName(error) + "]: " + message);
  }
  void OnVideoLoaded(const std::string& placementId) override {
    ads::log("Load Success: " + placementId);
    onMain([placementId](Secondary_AdsManager& m) { m.placementLoaded(placementId); });
  }
  void OnVideoFailedToLoad(const std::string& placementId, adnet::VideoLoadError error,
                           const std::string& message) override {
    // Written directly instead of through onMain, so the flag is cleared even if the manager is
    // already gone.
    All_AdsManager::_AdShownCheckForAppOpen = false;
    ads::log(std::string("Load Failed: [") + adnet::videoLoadErrorName(error) + ":" + placementId +
             "] " + message);
  }
  void OnVideoShowFailure(const std::string& placementId, adnet::VideoShowError error,
                          const std::string& message) override {
    All_AdsManager::_AdShownCheckForAppOpen = false;
    ads::log("Show Failed: " + placementId + " [" + adnet::videoShowErrorName(error) + "] " +
             message);
  }
  void OnVideoShowStart(const std::string& placementId) override {
    ads::log("Show Start: " + placementId);
    onMain([placementId](Secondary_AdsManager& m) { m.showStarted(placementId); });
  }
  void OnVideoShowClick(const std::string& placementId) override {
    ads::log("Show Click: " + placementId);
  }
  void OnVideoShowComplete(const std::string& placementId, VideoCompletion state) override {
    onMain([placementId, state](Secondary_AdsManager& m) { m.showCompleted(placementId, state); });
  }

 private:
  // The task may run after the callback has returned, so it owns copies of the handle and of fn,
  // and the callers' lambdas capture placementId by value. The handle is tested when the task
  // runs, not when it is posted: a manager destroyed in between turns the task into a no-op.
  template <class Fn>
  void onMain(Fn fn) {
    adnet::MobileAds::runOnMainThread([m = manager_, fn] {
      if (Secondary_AdsManager* s = m.get()) fn(*s);
    });
  }
  Ref<Secondary_AdsManager> manager_;
};

void Secondary_AdsManager::describe(TypeBuilder& t) {
  t.field("secondaryGameId", &Secondary_AdsManager::secondaryGameId)
      .field("VIDEO_PLACEMENT", &Secondary_AdsManager::VIDEO_PLACEMENT)
      .field("REWARDED_VIDEO_PLACEMENT", &Secondary_AdsManager::REWARDED_VIDEO_PLACEMENT)
      .field("init_SecondaryADsBool", &Secondary_AdsManager::init_SecondaryADsBool)
      .field("interstitialSecondaryBool", &Secondary_AdsManager::interstitialSecondaryBool)
      .field("rewardedSecondaryBool", &Secondary_AdsManager::rewardedSecondaryBool)
      .field("RAM_CHECK", &Secondary_AdsManager::RAM_CHECK)
      .op("initSecondary_ADs", &Secondary_AdsManager::initSecondary_ADs)
      .op("ShowSecondaryRewardedVideo", &Secondary_AdsManager::ShowSecondaryRewardedVideo)
      .op("showSecondaryRewardOnly", &Secondary_AdsManager::showSecondaryRewardOnly);
}

void Secondary_AdsManager::onStart() { ads::takeInstance(Instance, *this); }
void Secondary_AdsManager::onDestroy() { releaseInstance(Instance, *this); }

std::shared_ptr<Secondary_AdsManager::Listener> Secondary_AdsManager::listener() {
  // Made on first use and then reused, so every request hands the network the same object.
  if (!listener_) listener_ = std::make_shared<Listener>(refAs<Secondary_AdsManager>());
  return listener_;
}

void Secondary_AdsManager::initSecondary_ADs() {
  // Leaves before the init flag is set, so a later call can try again once the device is online.
  if (!Device::online()) return;
  // The memory limit itself is excluded: with RAM_CHECK at 2048, a device reporting 2048 MB is
  // refused and one reporting 2049 MB goes on. The flag makes further calls do nothing once
  // Initialize has been requested.
  if (Device::systemMemoryMb() <= RAM_CHECK || init_SecondaryADsBool) return;
  All_AdsManager* c = All_AdsManager::Instance.get().get();
  // Without a live coordinator the test-ads argument is false.
  adnet::VideoNetwork::Initialize(secondaryGameId, c && c->isTestAds, listener());
  init_SecondaryADsBool = true;
}

void Secondary_AdsManager::initialized() {
  adnet::VideoNetwork::Load(REWARDED_VIDEO_PLACEMENT, listener());
  adnet::VideoNetwork::Load(VIDEO_PLACEMENT, listener());
}

// Both ids are compared independently, so an id that matches neither placement changes no ready
// flag, yet the app-open flag is still cleared.
void Secondary_AdsManager::placementLoaded(const std::string& placementId) {
  All_AdsManager::_AdShownCheckForAppOpen = false;
  if (placementId == REWARDED_VIDEO_PLACEMENT) rewardedSecondaryBool = true;
  if (placementId == VIDEO_PLACEMENT) interstitialSecondaryBool = true;
}

void Secondary_AdsManager::showStarted(const std::string& placementId) {
  if (placementId == REWARDED_VIDEO_PLACEMENT) rewardedSecondaryBool = true;
  if (placementId == VIDEO_PLACEMENT) interstitialSecondaryBool = true;
  All_AdsManager::_AdShownCheckForAppOpen = true;
}

void Secondary_AdsManager::showCompleted(const std::string& placementId, VideoCompletion state) {
  // A rewarded video pays only when it was watched to the end; a skipped one never reaches
  // GrantReward. If no Rewarded_AdManager is alive the grant is passed over, but the next video is
  // still requested.
  if (placementId == REWARDED_VIDEO_PLACEMENT && state == VideoCompletion::Completed) {
    if (Rewarded_AdManager* r = Rewarded_AdManager::Instance.get().get()) r->GrantReward();
    adnet::VideoNetwork::Load(REWARDED_VIDEO_PLACEMENT, listener());
  } else if (placementId == VIDEO_PLACEMENT && state == VideoCompletion::Skipped) {
    adnet::VideoNetwork::Load(VIDEO_PLACEMENT, listener());
  } else if (state == VideoCompletion::Unknown) {
    ads::log("Secondary ad " + placementId + " did not finish because of an error.");
  }
  // Runs after every branch, so the flag raised by showStarted is lowered whatever the completion
  // state was.
  All_AdsManager::_AdShownCheckForAppOpen = false;
}

// Checks neither the connection, nor initialization, nor the ready flags; a caller that needs
// those conditions must test them first, as ShowSecondaryRewardedVideo does.
void Secondary_AdsManager::showPlacement(const std::string& placementId) {
  adnet::VideoNetwork::Show(placementId, listener());
}

void Secondary_AdsManager::ShowSecondaryRewardedVideo() {
  // All three conditions must hold, otherwise the call does nothing and reports nothing. The ready
  // flag starts false, so a request made before the first load has succeeded is ignored.
  if (Device::online() && adnet::VideoNetwork::IsInitialized() && rewardedSecondaryBool) {
    showPlacement(REWARDED_VIDEO_PLACEMENT);
    rewardedSecondaryBool = false;
  }
}

void Secondary_AdsManager::showSecondaryRewardOnly() { ShowSecondaryRewardedVideo(); }

GW_COMPONENT(Secondary_AdsManager);

}  // namespace gw

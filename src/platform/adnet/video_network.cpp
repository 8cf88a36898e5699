/*
 * Simulates a video ad network around one set of placement ids that are ready to show. A load
 * fixes its outcome at the call, and a fill adds the id to the set once the latency has passed; a
 * show takes the id out again, opens an ad screen and reports its start and end. Listeners are
 * called on a single worker thread and are held by the queued tasks, so they live until answered;
 * a null listener is accepted and skipped. Initialization has to be answered before a load or show
 * can succeed.
 */
#include "platform/adnet/video_network.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <set>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "platform/adnet/ad_screen.h"
#include "platform/adnet/ad_settings.h"
#include "platform/adnet/net_worker.h"
#include "platform/device.h"

namespace gw::adnet {
namespace {

struct VideoState {
  std::atomic<bool> initialized{false};
  std::atomic<bool> testMode{false};
  std::mutex mutex;
  // Being a set, it does not count: two fills of one placement before a show still allow one show.
  std::set<std::string> loaded;  // by mutex: placements with a video ready for one show
  VideoState() {
    detail::registerClassStateReset([this] {
      initialized = false;
      testMode = false;
      std::lock_guard lock(mutex);
      loaded.clear();
    });
  }
};

VideoState& video() {
  static VideoState s;
  return s;
}

NetWorker& listenerThread() {
  static NetWorker w("video network");
  return w;
}

double latency() { return AdNetworkSettings::get().latency; }

}  // namespace

const char* videoInitErrorName(VideoInitError e) {
  switch (e) {
    case VideoInitError::InternalError:
      return "INTERNAL_ERROR";
    case VideoInitError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case VideoInitError::AdBlockerDetected:
      return "AD_BLOCKER_DETECTED";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

const char* videoLoadErrorName(VideoLoadError e) {
  switch (e) {
    case VideoLoadError::Initialize:
      return "INITIALIZE_FAILED";
    case VideoLoadError::Internal:
      return "INTERNAL_ERROR";
    case VideoLoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case VideoLoadError::NoFill:
      return "NO_FILL";
    case VideoLoadError::Timeout:
      return "TIMEOUT";
  }
  return "?";
}

const char* videoShowErrorName(VideoShowError e) {
  switch (e) {
    case VideoShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case VideoShowError::NotReady:
      return "NOT_READY";
    case VideoShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case VideoShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case VideoShowError::NoConnection:
      return "NO_CONNECTION";
    case VideoShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    case VideoShowError::InternalError:
      return "INTERNAL_ERROR";
  }
  return "?";
}

// "MyRewardedVideo" is lowered to "myrewardedvideo" and matches; "video" does not.
bool VideoNetwork::isRewardedPlacement(const std::string& placementId) {
  std::string lower(placementId);
  // The unsigned char parameter matters: passing a negative char to tolower is undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("rewarded") != std::string::npos;
}

void VideoNetwork::Initialize(const std::string& gameId, bool testMode,
                              std::shared_ptr<VideoInitListener> listener) {
  // Judged at the call, so going offline during the latency does not change the answer.
  bool fails = AdNetworkSettings::get().secondaryInitFails || gameId.empty() || !Device::online();
  // Takes effect at once, even when the start-up then fails.
  video().testMode = testMode;
  // The empty id is carried separately from the failure so the answer can name the cause; it wins
  // when the device is offline as well.
  listenerThread().after(latency(), [listener, fails, empty = gameId.empty()] {
    if (fails) {
      if (listener)
        listener->OnInitializationFailed(
            empty ? VideoInitError::InvalidArgument : VideoInitError::InternalError,
            empty ? "The game id is empty." : "The network could not be reached.");
      return;
    }
    video().initialized = true;
    if (listener) listener->OnInitializationComplete();
  });
}

bool VideoNetwork::IsInitialized() { return video().initialized; }
bool VideoNetwork::testMode() { return video().testMode; }

void VideoNetwork::Load(const std::string& placementId,
                        std::shared_ptr<VideoLoadListener> listener) {
  // nextLoad is asked only when the network is initialized and the device online. The format it
  // gets follows the same id rule that Show uses to pick the screen.
  LoadOutcome outcome = !video().initialized ? LoadOutcome::NetworkError
                        : !Device::online()
                            ? LoadOutcome::NetworkError
                            : AdNetworkSettings::nextLoad(
                                  isRewardedPlacement(placementId) ? "rewardedvideo" : "video");
  // Kept beside the outcome because a missing initialization and a lost connection share
  // NetworkError; this flag tells Initialize from Timeout. A start-up that completes during the
  // latency does not rescue this load.
  bool initialized = video().initialized;
  listenerThread().after(latency(), [placementId, listener, outcome, initialized] {
    if (outcome == LoadOutcome::Filled) {
      {
        // Released before the listener is called, since Show takes the same mutex.
        std::lock_guard lock(video().mutex);
        video().loaded.insert(placementId);
      }
      if (listener) listener->OnVideoLoaded(placementId);
      return;
    }
    // Checked only now because a fill counts without a listener.
    if (!listener) return;
    if (!initialized)
      listener->OnVideoFailedToLoad(placementId, VideoLoadError::Initialize,
                                    "The network is not initialized.");
    else if (outcome == LoadOutcome::NoFill)
      listener->OnVideoFailedToLoad(placementId, VideoLoadError::NoFill, "No fill.");
    else
      listener->OnVideoFailedToLoad(placementId, VideoLoadError::Timeout, "Network error.");
  });
}

void VideoNetwork::Show(const std::string& placementId,
                        std::shared_ptr<VideoShowListener> listener) {
  bool ready;
  {
    std::lock_guard lock(video().mutex);
    // Tests and takes the placement in one step under the lock, so two shows cannot both use one
    // fill.
    ready = video().loaded.erase(placementId) > 0;
  }
  Engine* engine = Engine::currentOrNull();
  if (!video().initialized || !ready || !engine) {
    // A missing engine is reported as NotReady too.
    VideoShowError e =
        !video().initialized ? VideoShowError::NotInitialized : VideoShowError::NotReady;
    listenerThread().after(0, [placementId, listener, e] {
      if (listener) listener->OnVideoShowFailure(placementId, e, "The placement is not ready.");
    });
    return;
  }
  // Queued before the screen opens, so the start is reported ahead of the completion, which goes
  // through the same worker.
  listenerThread().after(0, [placementId, listener] {
    if (listener) listener->OnVideoShowStart(placementId);
  });
  AdSettings s = AdNetworkSettings::get();
  ScreenKind kind =
      isRewardedPlacement(placementId) ? ScreenKind::VideoRewarded : ScreenKind::VideoInterstitial;
  AdScreen::open(*engine, kind, placementId, s.videoSeconds, s.closeAfter,
                 [placementId, listener](ScreenEnd end) {
                   // An end that is neither a full view nor a skip becomes Unknown, so a listener
                   // should grant a reward on Completed alone.
                   VideoCompletion c = end == ScreenEnd::Completed ? VideoCompletion::Completed
                                       : end == ScreenEnd::Skipped ? VideoCompletion::Skipped
                                                                   : VideoCompletion::Unknown;
                   // Passes the result to the listener thread instead of calling the listener from
                   // the screen's own callback.
                   listenerThread().after(0, [placementId, listener, c] {
                     if (listener) listener->OnVideoShowComplete(placementId, c);
                   });
                 });
}

}  // namespace gw::adnet

#pragma once
// The simulated second ad network: two full-screen video placements, an interstitial video
// and a rewarded video. Its dashboard rule: a placement whose id contains "rewarded" (any
// case) is a rewarded video, every other one an interstitial video.
//
// Threads: Initialize, Load and Show are called on the main thread; the listener is called on
// the network's own listener thread after the latency of the settings.
#include <memory>
#include <string>

namespace gw::adnet {

enum class VideoInitError { InternalError, InvalidArgument, AdBlockerDetected };
enum class VideoLoadError { Initialize, Internal, InvalidArgument, NoFill, Timeout };
enum class VideoShowError {
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError
};
// How a shown video ended; Unknown is an end that is neither a skip nor a full view.
enum class VideoCompletion { Skipped, Completed, Unknown };

const char* videoInitErrorName(VideoInitError e);
const char* videoLoadErrorName(VideoLoadError e);
const char* videoShowErrorName(VideoShowError e);

class VideoInitListener {
 public:
  virtual ~VideoInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(VideoInitError error, const std::string& message) = 0;
};

class VideoLoadListener {
 public:
  virtual ~VideoLoadListener() = default;
  virtual void OnVideoLoaded(const std::string& placementId) = 0;
  virtual void OnVideoFailedToLoad(const std::string& placementId, VideoLoadError error,
                                   const std::string& message) = 0;
};

class VideoShowListener {
 public:
  virtual ~VideoShowListener() = default;
  virtual void OnVideoShowFailure(const std::string& placementId, VideoShowError error,
                                  const std::string& message) = 0;
  virtual void OnVideoShowStart(const std::string& placementId) = 0;
  virtual void OnVideoShowClick(const std::string& placementId) = 0;
  virtual void OnVideoShowComplete(const std::string& placementId, VideoCompletion state) = 0;
};

class VideoNetwork {
 public:
  static void Initialize(const std::string& gameId, bool testMode,
                         std::shared_ptr<VideoInitListener> listener);
  static bool IsInitialized();
  static bool testMode();
  static void Load(const std::string& placementId, std::shared_ptr<VideoLoadListener> listener);
  // Shows a loaded placement; one load serves one show.
  static void Show(const std::string& placementId, std::shared_ptr<VideoShowListener> listener);
  static bool isRewardedPlacement(const std::string& placementId);
};

}  // namespace gw::adnet

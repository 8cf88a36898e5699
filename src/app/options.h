#pragma once
// Command-line options of the groundworks executable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct Options {
  bool headless = false;
  std::string scene = "Splash";
  bool sceneGiven = false;        // a script without --scene starts with no scene and loads its own
  std::filesystem::path dataDir;  // empty: the user's data directory
  std::filesystem::path contentRoot;  // where scenes/ lives; empty: the source tree
  double dt = 1.0 / 60.0;
  bool offline = false;
  std::optional<int> memoryMb;
  std::filesystem::path script;
  std::optional<double> seconds;
  std::filesystem::path captureDir;
  double captureEvery = 0;         // 0: one capture at the end
  std::filesystem::path audioOut;  // a WAV of what the mixer renders (runs without a device)
  bool quiet = false;
  bool cameraStats = false;  // --camera-stats: print how well the cameras framed the driving
  bool timings = false;      // --timings: print where a headless run's time went
  std::optional<bool> ads;   // --ads / --no-ads; unset: on in a window without a script
  bool help = false;
};

// Parses argv; on a bad flag or value returns nullopt and fills `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
std::filesystem::path defaultDataDir();

}  // namespace gw

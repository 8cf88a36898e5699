#pragma once
// How the simulated networks behave: one setting for the whole run, read from
// "ad_networks.json" in the data directory (every key optional), changed by scripts and tests.
//
//   { "latency": 0.5,          // seconds of network time before a network answers
//     "fill": 1.0,             // share of loads that get an ad (0 = no fill at all)
//     "offline": false,        // the networks' servers cannot be reached: every load fails
//     "initFails": false,      // the primary network's start-up reports no status
//     "secondaryInitFails": false,
//     "analyticsUnavailable": false,  // the analytics dependency check fails
//     "videoSeconds": 5,       // how long a rewarded video plays
//     "closeAfter": 3,         // seconds before an interstitial can be closed
//     "failures": { "rewarded": [true, true, false] } }   // the next loads of a format:
//                                                         // true fails, false fills
//
// Formats: "banner", "adaptive", "rect", "interstitial", "rewarded", "appopen" (primary),
// "video", "rewardedvideo" (the second network's placements).
// Thread-safe: every call takes the settings lock.
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gw::adnet {

struct AdSettings {
  double latency = 0.5;
  double fill = 1.0;
  bool offline = false;
  bool initFails = false;
  bool secondaryInitFails = false;
  bool analyticsUnavailable = false;
  double videoSeconds = 5;
  double closeAfter = 3;
  std::map<std::string, std::deque<bool>> failures;
};

enum class LoadOutcome { Filled, NoFill, NetworkError, Invalid };

// Every format name the settings know.
bool knownFormat(std::string_view format);

class AdNetworkSettings {
 public:
  static AdSettings get();
  static void set(AdSettings s);
  // Reads the file into the settings; a missing file keeps the defaults. On a bad file returns
  // false with a message naming the file and the key, and keeps the settings as they were.
  static bool loadFile(const std::filesystem::path& file, std::string& error);
  // Parses JSON text (the file's contents); same errors, `where` names the source.
  static bool loadText(const std::string& text, const std::string& where, std::string& error);
  // Decides the answer to the next load of `format`: a queued failure first, then the offline
  // switch, then the fill share (a fixed sequence, so a run repeats).
  static LoadOutcome nextLoad(std::string_view format);
  // Queues `count` failing loads for `format`.
  static void failNext(std::string_view format, int count);
};

}  // namespace gw::adnet

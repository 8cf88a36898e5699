#pragma once
// Puts the ads in place for a run: the simulated networks' settings from the data directory,
// the analytics log beside them, and (when ads are on) the "AdsManager" prefab, whose object
// carries the coordinator and every ad manager and survives every scene load.
#include <string>

namespace gw {

class Engine;
struct Options;

// Whether the run places the ads: in a window they are on; scripted and headless runs opt in
// with --ads.
bool adsWanted(const Options& options);

// False with a message naming the file when the settings cannot be used.
bool setUpAds(Engine& engine, const Options& options, std::string& error);

}  // namespace gw

/*
 * Loads the ad settings, directs analytics to a file and, if ads are wanted, stages a one-object
 * scene and attaches it to the engine.
 */
#include "app/ads_setup.h"

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "platform/adnet/ad_settings.h"
#include "platform/adnet/analytics.h"

namespace gw {

// An explicit choice in o.ads wins over the default, even in a headless run.
bool adsWanted(const Options& o) { return o.ads.value_or(!o.headless && o.script.empty()); }

bool setUpAds(Engine& engine, const Options& o, std::string& error) {
  if (!adnet::AdNetworkSettings::loadFile(o.dataDir / "ad_networks.json", error)) return false;
  adnet::Analytics::setSinkFile(o.dataDir / "analytics.jsonl");
  // Comes after the settings check, so an unusable settings file fails even a run without ads.
  if (!adsWanted(o)) return true;
  try {
    SceneLoader loader(engine);
    auto staged = loader.loadText(R"({"objects": [{"id": "ads", "prefab": "AdsManager"}]})",
                                  "the ads object");
    engine.attach(staged);
  } catch (const SceneError& e) {
    error = std::string("cannot place the ads: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace gw

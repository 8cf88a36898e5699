#pragma once
// The ads coordinator and the ad format managers as the rest of the game reaches them: through
// each class's shared Instance. The game runs while they are absent (a run without ads), so
// every call goes through adCall(), a logged no-op without a manager.
#include <string>
#include <utility>

#include "ads/all_ads_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/banner_ad_managers.h"
#include "ads/interstitial_ad_manager.h"
#include "ads/rewarded_ad_manager.h"
#include "ads/secondary_ads_manager.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {

// The banner refresh every scene runs: a fresh banner 35.2 s after the start, then every
// 35.5 s; a new banner is polled for every 0.1 s from 0.25 s after the request.
namespace banner_timing {
constexpr double kFirstRefresh = 35.2;
constexpr double kRefreshPeriod = 35.5;
constexpr double kPollFirst = 0.25;
constexpr double kPollPeriod = 0.1;
}  // namespace banner_timing

// Runs `op` on its manager's Instance: adCall(&Banner_AdManager::ShowBannerAd), or with
// arguments, adCall(&All_AdsManager::LogEvent, name). Without a manager it logs and does
// nothing.
template <class M, class... Params, class... Args>
void adCall(void (M::*op)(Params...), Args&&... args) {
  if (M* m = M::Instance.get().get()) {
    (m->*op)(std::forward<Args>(args)...);
    return;
  }
  const TypeInfo* t = registry::find(std::type_index(typeid(M)));
  logLine(std::string("ads: no ") + (t ? t->name : std::string("ad manager")) + "; call skipped");
}

}  // namespace gw

/*
 * Renews the standard banner periodically on the owner's scheduler: each refresh, unless busy,
 * replaces the banner and restarts the poll, then books the next refresh either way.
 */
#include "ads/banner_refresh.h"

#include "engine/core/component.h"

namespace gw::banner_refresh {

void scheduleFirst(Component& owner, std::string_view refreshOp) {
  owner.schedule(refreshOp, banner_timing::kFirstRefresh);
}

void restartPoll(Component& owner, std::string_view pollOp) {
  owner.cancelScheduled(pollOp);
  owner.scheduleRepeating(pollOp, banner_timing::kPollFirst, banner_timing::kPollPeriod);
}

void refresh(Component& owner, std::string_view refreshOp, std::string_view pollOp, bool busy) {
  if (!busy) {
    adCall(&Banner_AdManager::DestroyBannerAd);
    adCall(&Banner_AdManager::RequestBannerAd);
    restartPoll(owner, pollOp);
  }
  // Cancelled first, so a refresh called directly leaves one pending, not two.
  owner.cancelScheduled(refreshOp);
  owner.schedule(refreshOp, banner_timing::kRefreshPeriod);
}

}  // namespace gw::banner_refresh

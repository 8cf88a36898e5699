#pragma once
// The banner refresh that the menu and the gameplay manager each run on their own scheduler:
// a refresh step that re-runs itself, requesting a fresh banner each time, and a poll that
// shows the new banner once it has loaded. The steps are the owner's own operations, named by
// the owner.
#include <string_view>

#include "ads/ad_managers.h"

namespace gw {

class Component;

namespace banner_refresh {

// The owner's first refresh, banner_timing::kFirstRefresh after its scene starts.
void scheduleFirst(Component& owner, std::string_view refreshOp);
// Starts the owner's poll; one still running from an earlier request is replaced, never
// doubled.
void restartPoll(Component& owner, std::string_view pollOp);
// One refresh: unless the owner is `busy` (a level on its way), the banner is destroyed and
// requested again and the poll restarted; the next refresh follows in kRefreshPeriod.
void refresh(Component& owner, std::string_view refreshOp, std::string_view pollOp, bool busy);

}  // namespace banner_refresh
}  // namespace gw

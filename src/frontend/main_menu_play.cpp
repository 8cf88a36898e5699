// MainMenu: the vehicle panels and the way from a chosen level into its gameplay scene.
#include <string>

#include "ads/ad_managers.h"
#include "ads/banner_refresh.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "frontend/main_menu.h"
#include "frontend/main_menu_mode_ops.h"
#include "platform/device.h"
#include "store/keys.h"
#include "store/level_table.h"
#include "store/progress.h"
#include "store/vehicle_rules.h"

namespace gw {
namespace {

constexpr double kLoadByIndexDelay = 4;

}  // namespace

void MainMenu::settleLevelChoice(int mode) {
  const int level = store::CurrentLevels.get();
  const int last = store::lastOpenLevel(mode);
  if (last < 0 || (level >= 0 && level < store::levelCount(mode))) return;
  // No level tapped, and the stored one is no level of this mode (one past the end after the
  // mode's last win, or a later level of Fork mode): the panel's default is the last open one.
  store::CurrentLevels.set(last);
  logLine("menu: stored level index " + std::to_string(level) + " is no level of mode " +
          std::to_string(modeNumberOfGlow(mode)) + "; level index " + std::to_string(last) + " chosen");
}

void MainMenu::enterVehiclePanel(int mode) {
  ops::setActive(vehiclePanel(mode), true);
  ops::setActive(levelPanel(mode), false);

  settleLevelChoice(mode);
  int level = store::CurrentLevels.get();
  store::writeVehicleRoles(mode, level);
  showRoleGroups(mode, level);

  adCall(&AdaptiveBanner_AdManager::HideAdaptiveBannerAd);
  adBreak(false, false);
  Device::setMultiTouch(true);
}

void MainMenu::showRoleGroups(int mode, int level) {
  bool secondRole = vehicleRoleForLevel(mode, level) == VehicleRole::Second;
  // The groups follow the role both ways: a lifter level hides the truck controls and a later
  // truck level in the same visit brings them back.
  const std::optional<Mode> m = modeFromGlow(mode);
  if (m == Mode::Fork) {
    ops::setActive(TruckBtns, !secondRole);
    ops::setAllActive(truck_Vehicles, !secondRole);
    ops::setAllActive(lifter_Vehicles, secondRole);
  }
  if (m == Mode::Rockpicking) {
    ops::setAllActive(Carry2, secondRole);
    ops::setActive(Excavator2Btns, !secondRole);
  }
}

void MainMenu::leaveVehiclePanel(int mode) {
  ops::setActive(vehiclePanel(mode), false);
  ops::setActive(levelPanel(mode), true);
  setStoredShowroomActive(false);
  adBreak(false, true);
  Device::setMultiTouch(false);
}

void MainMenu::selectVehicle(int mode) {
  ops::setActive(LoadingPanel, true);

  // The default skin of each role the level uses.
  store::RoleKeys roles = store::roleKeys(mode);
  if (!roles.first.name.empty() && roles.first.get() == 1)
    store::skinKey(mode, VehicleRole::First).apply();
  if (!roles.second.name.empty() && roles.second.get() == 1)
    store::skinKey(mode, VehicleRole::Second).apply();

  adCall(&Banner_AdManager::DestroyBannerAd);
  adCall(&RectBanner_AdManager::DestroyRectBannerAd);
  adCall(&AdaptiveBanner_AdManager::DestroyAdaptiveBannerAd);
  adCall(&RectBanner_AdManager::RequestRectBannerAd);
  adCall(&Banner_AdManager::RequestBannerAd);
  adCall(&Interstitial_AdManager::ShowInterstitialAd);

  level_loading = true;
  // A second tap restarts the polls instead of running two of each.
  banner_refresh::restartPoll(*this, "show_banner");
  banner_refresh::restartPoll(*this, "showarectangle");
}

void MainMenu::startByBuildIndex(int mode) {
  if (!modeFromGlow(mode)) return;
  settleLevelChoice(mode);
  ops::setActive(LoadingPanel, true);
  const char* op = kMenuModeOps[static_cast<size_t>(mode)].loadScene;
  cancelScheduled(op);
  schedule(op, kLoadByIndexDelay);
}

void MainMenu::loadGameplayScene(int mode) {
  if (const std::optional<Mode> m = modeFromGlow(mode))
    engine().requestLoad(gameplayBuildIndex(*m));
}

}  // namespace gw

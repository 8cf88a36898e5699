// GameManager: pause and resume, restart, home, respawn, the control-scheme cycle and the small
// in-level switches.
#include <string>

#include "ads/ad_managers.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "level/game_manager.h"
#include "level/level_rules.h"
#include "level/object_ops.h"
#include "platform/device.h"
#include "store/keys.h"
#include "store/level_table.h"

namespace gw {
namespace {
void showInterstitial() { adCall(&All_AdsManager::Show_InterstitialAds); }
void showRectBanner() { adCall(&RectBanner_AdManager::ShowRectBannerAd); }
void hideRectBanner() { adCall(&RectBanner_AdManager::HideRectBannerAd); }
}  // namespace

// Tests the current level without the minus one of LevelsCompleted, because nothing has advanced
// the index while the level is still being played.
void GameManager::PausePanelFn() {
  if (level_rules::showsInBetweenCamera(modeGlow(), levelIndex())) showInBetweenCamera(true);
  engine().setTimeScale(0);
  SoundBool = true;
  ops::setActive(PausePanel, true);
  showRectBanner();
  showInterstitial();
}

void GameManager::pauseFnTime() { engine().setTimeScale(0); }

// Undoes PausePanelFn. The in-between camera is hidden without asking the level rules, so resuming
// does not depend on which level opened the panel.
void GameManager::ResumeFn() {
  hideRectBanner();
  engine().setTimeScale(1);
  ops::setAllActive(GamePlayObjects, true);
  showInBetweenCamera(false);
  SoundBool = false;
  ops::setActive(PausePanel, false);
}

// The time scale goes back to 1 first because the button may be pressed from the pause panel,
// where PausePanelFn has set it to 0.
void GameManager::HomeFn() {
  engine().setTimeScale(1);
  loadingnext = false;
  loadingHome = true;
  home_bool = true;
  leaving_ = true;
  ops::setActive(loading_panel, true);
  store::fromnext.set(0);
  showInterstitial();
  Next_mainmenu_Replayads();
}

void GameManager::restartLevel() {
  engine().setTimeScale(1);
  // The win advanced the level; replay the won one. A second press before the scene reloads
  // must not step back again.
  SceneObject* win = winpanelf.get();
  // Winning index 4 moves the index to 5, so a restart from the win panel writes 4 again. Without
  // levelLowered_ a second press would write 3. A restart with the win panel hidden leaves the
  // index alone.
  if (win && win->activeInHierarchy() && !levelLowered_) {
    store::CurrentLevels.set(levelIndex() - 1);
    levelLowered_ = true;
  }
  loadingnext = true;
  loadingHome = false;
  leaving_ = true;
  ops::setActive(loading_panel, true);
  Next_mainmenu_Replayads();
}

// onCreate clears CHECK_POINT_COMPLETED, so respawns use main_SpawnPoints until it reads 1 and
// spawn_Point after that. Both lists are indexed by level.
void GameManager::checkPoint_Spawing() {
  clear_TrafficSystem();
  const bool checkpoint = store::CHECK_POINT_COMPLETED.get() == 1;
  const std::vector<Pose>& poses = checkpoint ? spawn_Point : main_SpawnPoints;
  const std::optional<Mode> mode = modeFromGlow(modeGlow());
  if (mode && respawnMovesVehicle(*mode)) {
    const int level = levelIndex();
    // With ten poses, levels 0 to 9 can move the vehicle, while -1 or 10 is logged and it stays
    // put. The interstitial is requested in either case.
    if (level < 0 || static_cast<size_t>(level) >= poses.size()) {
      logLine(std::string(checkpoint ? "spawn_Point" : "main_SpawnPoints") +
              ": no pose for level " + std::to_string(level) + "; vehicle not moved");
    } else if (SceneObject* vehicle = playerVehicle()) {
      ops::placeAt(vehicle, poses[static_cast<size_t>(level)], "player vehicle");
    }
  }
  showInterstitial();
}

// Successive presses from counter 0 apply schemes 2, 1 and 0, storing 0, 1 and 2. onStart turns
// the stored value back into a scheme with the same mapping, so change both together.
void GameManager::ChangeControlFn() {
  if (counter < 0 || counter > 2) counter = 0;  // a value the cycle never produces restarts it
  applyControlScheme(2 - counter);
  store::SetControl.set(counter);
  counter = (counter + 1) % 3;
}

void GameManager::writeCheckRace(int value) {
  store::Check_Race.set(value);
  logLine("Check_Race = " + std::to_string(value));
}

// The scheme is checked before the platform is asked to open anything, so a link of another kind
// ends here with a log line.
void GameManager::all_link_click(std::string link) {
  if (!Device::isWebUrl(link)) {
    logLine("all_link_click: not an http or https link, not opened: " + link);
    return;
  }
  if (!Device::openUrl(link)) logLine("all_link_click: could not open " + link);
}

void GameManager::BtnSoundGM() { ops::play(btnClick); }

}  // namespace gw

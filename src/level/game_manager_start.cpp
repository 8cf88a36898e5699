// GameManager: turning the gameplay scene into the selected level, and the in-level banner
// refresh.
#include <string>

#include "ads/ad_managers.h"
#include "ads/banner_refresh.h"
#include "engine/core/engine.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "level/game_manager.h"
#include "level/level_rules.h"
#include "level/object_ops.h"
#include "platform/car_camera.h"
#include "platform/mobile_controls.h"
#include "platform/traffic_system.h"
#include "store/keys.h"
#include "store/level_table.h"
#include "store/progress.h"

namespace gw {
namespace {
constexpr float kTrafficClearRadius = 100.0f;
constexpr int kTrafficDensityAfterClear = 5;

// Works on entry 0 of the list alone. An empty optional means the mode has no say, and the object
// keeps the state the scene gave it.
void setState(const ObjectRefs& list, const std::optional<bool>& on) {
  if (on) ops::setActive(list, 0, *on);
}
}  // namespace

// The traffic reference is set here while startTraffic waits for onStart, so the reference exists
// before any car is generated. A level that removes the city skips the traffic step altogether.
void GameManager::onCreate() {
  loadingnext = false;
  loadingHome = false;
  // A checkpoint reached in an earlier run must not count here, or the first respawn would pick
  // its pose from spawn_Point.
  store::CHECK_POINT_COMPLETED.set(0);
  const int mode = modeGlow(), level = levelIndex();
  if (level_rules::removesCity(mode, level)) {
    ops::setActive(respawn_Btn, false);
    ops::destroy(city_EnviorMent);
  } else if (level_rules::isTrafficLevel(mode, level)) {
    // Before the traffic starts: it generates its cars around this reference.
    pointTrafficAtVehicle();
  }
}

void GameManager::onStart() {
  // Until LevelsCompleted writes the reward, a doubling pays 0 rather than a sum left over from
  // the previous level.
  store::levelcash.set(0);
  publishInstance(instance, *this);
  justGAmepley = false;
  counter = 0;
  levelLowered_ = false;

  // The stored index counts from zero and the player's number from one, so index 0 is shown as 1.
  ops::setText(level_No, std::to_string(levelIndex() + 1));

  adCall(&Banner_AdManager::ShowBannerAd);
  adCall(&RectBanner_AdManager::HideRectBannerAd);
  banner_refresh::scheduleFirst(*this, "banner_impression_work");

  // The stored value is the cycle counter, not the scheme: 0, 1 and 2 stand for schemes 2, 1 and
  // 0, as in ChangeControlFn.
  switch (store::SetControl.get()) {
    case 0:
      applyControlScheme(2);
      break;
    case 1:
      applyControlScheme(1);
      break;
    case 2:
      applyControlScheme(0);
      break;
    default:
      break;  // the package keeps its own default
  }

  // For both Sound and Click, 0 means on and 1 means off. Any other value leaves the audio as the
  // scene set it.
  switch (store::Sound.get()) {
    case 0:
      ops::setEnabled(MusicBG, true);
      break;
    case 1:
      ops::setEnabled(MusicBG, false);
      break;
    default:
      break;
  }
  switch (store::Click.get()) {
    case 0:
      ops::setEnabled(btnClick, true);
      setMotorSound(true);
      break;
    case 1:
      // The motor is an effect too: silent from the first frame, not from the first pause.
      ops::setEnabled(btnClick, false);
      setMotorSound(false);
      break;
    default:
      break;
  }

  // Each flagged mode runs its whole block. If several flags are set, a later block overrides an
  // earlier one for the controls both of them set.
  for (Mode mode : store::flaggedModes()) runModeBlock(glowIndex(mode));

  // The traffic starts only now, around the vehicle on its start pose.
  if (level_rules::isTrafficLevel(modeGlow(), levelIndex()))
    if (TrafficSystem* t = traffic(); t && !t->running()) t->startTraffic();
}

// GetLevels and placeVehicle run even when the mode has no row for this level, so a level list and
// vehicle are still set up. Only the control changes depend on the row.
void GameManager::runModeBlock(int mode) {
  const int level = levelIndex();
  const std::optional<level_rules::ControlState> s = level_rules::modeBlock(mode, level);
  if (!s)
    logLine("GameManager: mode " + std::to_string(modeNumberOfGlow(mode)) + " has no level " +
            std::to_string(level) + "; only its level list is set");
  // Paired with the last step of this method: a level whose row asks for the health bar gets it
  // hidden here and shown again at the end.
  if (s && s->forkButtons) ops::setActive(PlayerHealthBar, false);
  GetLevels();
  placeVehicle(mode);
  if (!s) return;
  if (s->forkButtons) ops::setAllActive(Buttons, false);
  // The condition asks whether a value is present, not whether it is true. A present false still
  // has to reach setDrivingControls to hide the buttons.
  if (s->driving) setDrivingControls(*s->driving);
  setState(VehicleCamera, s->vehicleCamera);
  setState(Mode2Controls, s->mode2Controls);
  setState(FillBar, s->fillBar);
  setState(CameraSwitchBtns, s->cameraSwitch);
  setState(Mode3Controls, s->mode3Controls);
  if (s->stonesForSand) {
    ops::setActive(sand, static_cast<size_t>(vehicleIndex()), false);
    ops::setActive(stones, static_cast<size_t>(vehicleIndex()), true);
  }
  if (s->healthBarShown) ops::setActive(PlayerHealthBar, true);
}

// The rig must be attached before the vehicle is placed. Attached first, it rides along to the
// start pose; attached afterwards, its offset would be measured from the vehicle's new position.
void GameManager::placeVehicle(int mode) {
  SceneObject* vehicle = playerVehicleOf(mode);
  if (!vehicle) return;
  // The rig keeps the offset the scene gives it and travels with the vehicle from now on.
  if (SceneObject* rig = main_Camera_Anim.get())
    rig->setParent(vehicle, true);
  else
    logLine("main_Camera_Anim: no camera rig to attach; skipped");
  const int level = levelIndex();
  // The pose is chosen by level index, not by vehicle index, so every vehicle starts a given level
  // at the same place.
  if (level < 0 || static_cast<size_t>(level) >= main_SpawnPoints.size()) {
    logLine("main_SpawnPoints: no start pose for level " + std::to_string(level) + "; vehicle " +
            "left where it is");
  } else {
    ops::placeAt(vehicle, main_SpawnPoints[static_cast<size_t>(level)], "player vehicle");
  }
  // The following camera takes the chosen vehicle, except in the levels worked from the arm.
  if (SceneObject* cam = VehicleCamera.empty() ? nullptr : VehicleCamera[0].get())
    if (auto* follow = cam->getComponent<CarCamera>()) {
      if (level_rules::showsInBetweenCamera(mode, level))
        follow->setFollowTarget(0);
      else
        follow->setTarget(vehicle);
    }
}

// With five levels and index 2, entries 0, 1, 3 and 4 of Levels are hidden together with the same
// entries of PlayerVehicles, and Levels[2] is shown. An index outside the list matches nothing, so
// all levels are hidden and no vehicle list is activated.
void GameManager::GetLevels() {
  const int mode = flaggedMode(), level = levelIndex();
  const size_t v = static_cast<size_t>(vehicleIndex());
  const level_rules::LevelVehicles lists = level_rules::levelVehicles(mode, level);
  for (size_t j = 0; j < Levels.size(); ++j) {
    if (static_cast<int>(j) == level) {
      ops::setActive(Levels, j, true);
      // modes and dump are opposites in the level rules, so one of the two lists is used, never
      // both. The companion list comes on top of either.
      if (lists.modes) ops::setActive(_Modes_vehicles, v, true);
      if (lists.dump) ops::setActive(dump_Vehicles, v, true);
      if (lists.companion) ops::setActive(dump_Level_Vehicles, v, true);
    } else {
      clear_TrafficSystem();
      ops::setActive(Levels, j, false);
      ops::setActive(PlayerVehicles, j, false);
    }
  }
  // Needed for a list holding just the selected level, where the loop never enters the branch that
  // clears.
  clear_TrafficSystem();
}

// Does nothing outside road-traffic levels, or when the traffic system or the vehicle is absent.
// The area is centred on the vehicle's position at the time of the call, so the result depends on
// where it stands.
void GameManager::clear_TrafficSystem() {
  if (!level_rules::clearsTraffic(modeGlow(), levelIndex())) return;
  TrafficSystem* t = traffic();
  SceneObject* vehicle = ops::at(_Modes_vehicles, vehicleIndex());
  if (!t || !vehicle) return;
  t->clearTrafficInArea(vehicle->position(), kTrafficClearRadius);
  t->setTargetDensity(kTrafficDensityAfterClear);
}

// Reads the same table column as clear_TrafficSystem, so both act in exactly the same levels.
void GameManager::call_Traffic() {
  if (level_rules::callsTraffic(modeGlow(), levelIndex())) pointTrafficAtVehicle();
}

// The controls are looked up on each call, so no pointer is held between calls and a scene without
// them only logs.
void GameManager::applyControlScheme(int scheme) {
  if (auto* controls = engine().findFirst<MobileControls>())
    controls->setControlScheme(scheme);
  else
    logLine("GameManager: no control schemes in the scene; scheme " + std::to_string(scheme) +
            " not set");
}

// justGAmepley is false from onStart until Next_mainmenu_Replayads sets it, so the refresh can
// tell a level in play from one being left.
void GameManager::banner_impression_work() {
  banner_refresh::refresh(*this, "banner_impression_work", "showbannergameplay", justGAmepley);
}

// Polls are addressed by method name. Renaming either method means changing these strings and the
// cancelScheduled call inside it.
void GameManager::pollBanners(bool rectangle) {
  banner_refresh::restartPoll(*this, "showbannergameplay");
  if (rectangle) banner_refresh::restartPoll(*this, "showarectangle");
}

// Once the banner has loaded, the flag is taken down and polling stops even if bannerDirect is not
// 0; in that case the banner is just not shown.
void GameManager::showbannergameplay() {
  if (!Banner_AdManager::isSplashBannerAdLoaded) return;
  Banner_AdManager::isSplashBannerAdLoaded = false;
  if (store::bannerDirect.get() == 0) adCall(&Banner_AdManager::ShowBannerAd);
  cancelScheduled("showbannergameplay");
}

}  // namespace gw

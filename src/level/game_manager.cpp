// GameManager: reflection, lifetime and the helpers its operations share.
#include "level/game_manager.h"

#include <string>

#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/ui/text.h"
#include "level/object_ops.h"
#include "platform/car_controller.h"
#include "platform/traffic_system.h"
#include "store/keys.h"
#include "store/progress.h"
#include "store/vehicle_rules.h"

namespace gw {
namespace {
// Matches the vehicle indexes 0..2 that the garage writes to Truck_No. If the garage gains a
// vehicle, this has to grow with it, or a list that is too short would pass the check.
constexpr size_t kVehiclesPerList = 3;

// The stored selection indexes these lists directly; a short list is a scene data error.
// The cross-promotion panels' open and close buttons.
constexpr std::array<PanelSwitch<GameManager>, 6> kPromoPanels = {{
    {"ShootingAdFn", &GameManager::ShootingAd, true},
    {"ShootingAdBackFn", &GameManager::ShootingAd, false},
    {"ShootingAd2Fn", &GameManager::ShootingAd2, true},
    {"ShootingAd2BackFn", &GameManager::ShootingAd2, false},
    {"ShootingAd3Fn", &GameManager::ShootingAd3, true},
    {"ShootingAd3BackFn", &GameManager::ShootingAd3, false},
}};

// Bound as the validator in describe. It throws on the first list that is too short, naming the
// field, so the error points at the scene data and not at a later lookup.
void check(const GameManager& g) {
  // An empty list passes, so a scene may leave out vehicles it does not use. One or two entries
  // fail, because a stored index of 2 would then run past the end; more than three are accepted.
  auto perVehicle = [](const char* name, size_t n) {
    if (n != 0 && n < kVehiclesPerList)
      throw FieldError(std::string(name) + ": needs one entry per vehicle index (3), got " +
                       std::to_string(n));
  };
  perVehicle("_Modes_vehicles", g._Modes_vehicles.size());
  perVehicle("dump_Vehicles", g.dump_Vehicles.size());
  perVehicle("dump_Level_Vehicles", g.dump_Level_Vehicles.size());
  perVehicle("stones", g.stones.size());
  perVehicle("sand", g.sand.size());
  // A lower limit only: with 10 Levels, 9 entries fail while 10 or 12 pass. Unlike the vehicle
  // lists, an empty one fails as soon as there is a single level.
  auto perLevel = [&](const char* name, size_t n) {
    if (n < g.Levels.size())
      throw FieldError(std::string(name) + ": needs an entry for each of the " +
                       std::to_string(g.Levels.size()) + " Levels, got " + std::to_string(n));
  };
  perLevel("PlayerVehicles", g.PlayerVehicles.size());
  perLevel("main_SpawnPoints", g.main_SpawnPoints.size());
  perLevel("spawn_Point", g.spawn_Point.size());
}
}  // namespace

void GameManager::describe(TypeBuilder& t) {
  // The strings are the names scene data refers to, so a member can be renamed in code as long as
  // its string here stays the same.
  t.field("SoundBool", &GameManager::SoundBool)
      .field("city_EnviorMent", &GameManager::city_EnviorMent)
      .field("_Modes_vehicles", &GameManager::_Modes_vehicles)
      .field("dump_Vehicles", &GameManager::dump_Vehicles)
      .field("dump_Level_Vehicles", &GameManager::dump_Level_Vehicles)
      .field("stones", &GameManager::stones)
      .field("sand", &GameManager::sand)
      .field("control_change", &GameManager::control_change)
      .field("main_Camera_Anim", &GameManager::main_Camera_Anim)
      .field("level_No", &GameManager::level_No)
      .field("respawn_Btn", &GameManager::respawn_Btn)
      .field("level_No_obj", &GameManager::level_No_obj)
      .field("winpanelf", &GameManager::winpanelf)
      .field("btnClick", &GameManager::btnClick)
      .field("MusicBG", &GameManager::MusicBG)
      .field("Levels", &GameManager::Levels)
      .field("PlayerVehicles", &GameManager::PlayerVehicles)
      .field("Buttons", &GameManager::Buttons)
      .field("VehicleCamera", &GameManager::VehicleCamera)
      .field("Mode2Controls", &GameManager::Mode2Controls)
      .field("Mode3Controls", &GameManager::Mode3Controls)
      .field("FillBar", &GameManager::FillBar)
      .field("CameraSwitchBtns", &GameManager::CameraSwitchBtns)
      .field("GamePlayObjects", &GameManager::GamePlayObjects)
      .field("MapObj", &GameManager::MapObj)
      .field("RaceBtn", &GameManager::RaceBtn)
      .field("MoveBtn", &GameManager::MoveBtn)
      .field("SteeringBtn", &GameManager::SteeringBtn)
      .field("PlayerHealthBar", &GameManager::PlayerHealthBar)
      .field("PausePanel", &GameManager::PausePanel)
      .field("ShootingAd", &GameManager::ShootingAd)
      .field("ShootingAd2", &GameManager::ShootingAd2)
      .field("ShootingAd3", &GameManager::ShootingAd3)
      .field("traffic_CarPool", &GameManager::traffic_CarPool)
      .field("spawn_Point", &GameManager::spawn_Point)
      .field("main_SpawnPoints", &GameManager::main_SpawnPoints)
      .field("loading_panel", &GameManager::loading_panel)
      .field("counter", &GameManager::counter)
      .field("levelsCamCustomInBtwn", &GameManager::levelsCamCustomInBtwn)
      .field("win_cash_text", &GameManager::win_cash_text)
      .validate(&check);

  // Operations are bound by name in the same way. setValue, offsetOff and offsetdecrease share the
  // one method writeCheckRace and differ only in the fixed value bound with them: 1, 0 and 2.
  t.op("GetLevels", &GameManager::GetLevels)
      .op("clear_TrafficSystem", &GameManager::clear_TrafficSystem)
      .op("call_Traffic", &GameManager::call_Traffic)
      .op("banner_impression_work", &GameManager::banner_impression_work)
      .op("showbannergameplay", &GameManager::showbannergameplay)
      .op("LevelsCompleted", &GameManager::LevelsCompleted)
      .op("double_reward", &GameManager::double_reward)
      .op("afterdouble", &GameManager::afterdouble)
      .op("btnskiplevel", &GameManager::btnskiplevel)
      .op("afterskip", &GameManager::afterskip)
      .op("NextLevel", &GameManager::NextLevel)
      .op("Next_mainmenu_Replayads", &GameManager::Next_mainmenu_Replayads)
      .op("showarectangle", &GameManager::showarectangle)
      .op("PausePanelFn", &GameManager::PausePanelFn)
      .op("pauseFnTime", &GameManager::pauseFnTime)
      .op("ResumeFn", &GameManager::ResumeFn)
      .op("HomeFn", &GameManager::HomeFn)
      .op("checkPoint_Spawing", &GameManager::checkPoint_Spawing)
      .op("ChangeControlFn", &GameManager::ChangeControlFn)
      .op("setValue", &GameManager::writeCheckRace, 1)
      .op("offsetOff", &GameManager::writeCheckRace, 0)
      .op("offsetdecrease", &GameManager::writeCheckRace, 2)
      .op("all_link_click", &GameManager::all_link_click)
      .op("BtnSoundGM", &GameManager::BtnSoundGM);
  // Each mode's scene binds its own name for the one restart step.
  for (const char* name : {"RestartLevelFn", "RestartMode2LevelFn", "RestartMode3LevelFn",
                           "RestartMode4LevelFn", "RestartMode5LevelFn"})
    t.op(name, &GameManager::restartLevel);
  // Each row of the table pairs an operation name with a panel and the state it sets, so a new
  // panel needs one row to open it and another to close it.
  describePanelSwitches(t, kPromoPanels);
}

GW_COMPONENT(GameManager);

void GameManager::onDestroy() { releaseInstance(instance, *this); }

// These three read the store on each call and keep no copy, so a changed selection is seen at
// once. The values come back as stored, without a range check.
int GameManager::vehicleIndex() { return store::Truck_No.get(); }
int GameManager::levelIndex() { return store::CurrentLevels.get(); }
int GameManager::modeGlow() { return store::ModeGlowNo.get(); }

// Prefers the mode flags to the stored glow index. If several modes are flagged the first in the
// list wins, and with none flagged the stored index is used. glowIndex converts the mode, so both
// paths return the same kind of index.
int GameManager::flaggedMode() {
  const std::vector<Mode> flagged = store::flaggedModes();
  return flagged.empty() ? modeGlow() : glowIndex(flagged.front());
}

// Goes by the stored glow index and not by flaggedMode, so the mode flags do not affect which
// vehicle this returns.
SceneObject* GameManager::playerVehicle() const { return playerVehicleOf(modeGlow()); }

void GameManager::setMotorSound(bool on) const {
  // No vehicle and a vehicle without a controller end in the same branch. The search includes
  // children, so the controller need not sit on the listed object itself.
  SceneObject* vehicle = playerVehicle();
  CarController* car = vehicle ? vehicle->getComponentInChildren<CarController>() : nullptr;
  if (!car) {
    logLine("GameManager: no driven vehicle with a car controller; motor sound left as is");
    return;
  }
  car->setMotorSoundMode(on ? CarController::kSoundSingleSource : CarController::kSoundOff);
}

// The mode and current level together decide which list holds the driven vehicle, and the same
// stored index is used in either. With Truck_No 2, a Dump answer gives the third entry of
// dump_Vehicles; any other answer gives the third of _Modes_vehicles.
SceneObject* GameManager::playerVehicleOf(int mode) const {
  bool dump = playerVehicleList(mode, levelIndex()) == VehicleList::Dump;
  return ops::at(dump ? dump_Vehicles : _Modes_vehicles, vehicleIndex());
}

// Looks the component up afresh on each call. A missing pool and a pool without the component both
// log one line and give null, so callers must test the result but need not log again.
TrafficSystem* GameManager::traffic() const {
  SceneObject* pool = traffic_CarPool.get();
  TrafficSystem* t = pool ? pool->getComponent<TrafficSystem>() : nullptr;
  if (!t) logLine("GameManager: no traffic system on traffic_CarPool; skipped");
  return t;
}

// Does nothing further when there is no traffic system, as traffic() has already logged it.
void GameManager::pointTrafficAtVehicle() {
  if (TrafficSystem* t = traffic()) t->setPlayer(ops::at(_Modes_vehicles, vehicleIndex()));
}

void GameManager::showInBetweenCamera(bool show) { ops::setActive(levelsCamCustomInBtwn, show); }

// Switches the three driving controls as a group, so a caller cannot leave steering on screen with
// the pedals hidden.
void GameManager::setDrivingControls(bool on) {
  ops::setActive(RaceBtn, on);
  ops::setActive(MoveBtn, on);
  ops::setActive(SteeringBtn, on);
}

}  // namespace gw

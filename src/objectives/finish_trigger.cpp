/*
 * Takes a vehicle from the finish point to the paid win. onTriggerEnter() first makes sure begin()
 * has run, since begin() chooses Player and resets the class-wide checkBool; then it starts the
 * one-time effects, removes the controls, parks the vehicle and freezes it. firstArrival()
 * schedules the rest, ending in WinPointFn(), which stops time and calls WinFunction(). Level and
 * vehicle are read from the store again at several steps, so the level number must not change
 * before WinFunction() raises it.
 */
#include "objectives/finish_trigger.h"

#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "level/game_manager.h"
#include "level/object_ops.h"
#include "platform/car_controller.h"
#include "store/keys.h"
#include "store/progress.h"
#include "store/vehicle_rules.h"

namespace gw {
namespace {

// Used for both the text on the panel and the payment, so the two amounts agree.
constexpr int kWinCoins = 1000;

GameManager* sceneManager(const char* doing) {
  GameManager* gm = GameManager::instance.get().get();
  if (!gm) logLine(std::string("Trigger: no GameManager to ") + doing + "; skipped");
  return gm;
}

// The first flagged mode; none in a store without flags.
std::optional<Mode> activeMode() {
  const std::vector<Mode> flagged = store::flaggedModes();
  if (flagged.empty()) return std::nullopt;
  return flagged.front();
}

void hideAll(const ObjectRefs& list) { ops::setAllActive(list, false); }

// What an arrival takes away besides the driving buttons, by mode (the flagged one).
struct ArrivalControls {
  bool hidesStopTriggers;   // StopTriggerObj
  bool hidesModesObject1;   // ModesObjects[1]
  bool showsModesObject2;   // ModesObjects[2]
  bool hidesMode2Controls;  // Mode2Controls
};
// Rows are picked by glowIndex(), so their order has to follow it. A row left out would still
// compile: the last entries would become all false and nothing extra would be hidden for them.
constexpr std::array<ArrivalControls, kModeCount> kArrivalControls = {{
    {false, false, false, false},  // Fork
    {true, true, false, true},     // Excavator
    {true, true, true, true},      // Rock picking
    {true, true, true, true},      // Loader
    {false, false, false, true},   // Road roller
}};

// The driving buttons stay visible but dead: image off, button not interactable.
void disableRacingControls(const ObjectRefs& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    SceneObject* o = ops::at(list, static_cast<int>(i));
    if (!o) continue;
    if (auto* img = o->getComponent<Image>()) img->setEnabled(false);
    if (auto* btn = o->getComponent<Button>()) btn->setInteractable(false);
  }
}

}  // namespace

void Trigger::describe(TypeBuilder& t) {
  t.field("vehicles", &Trigger::vehicles)
      .field("forklift", &Trigger::forklift)
      .field("Win", &Trigger::Win)
      .field("CamLerp", &Trigger::CamLerp)
      .field("WinParticles", &Trigger::WinParticles)
      .field("TransparentImage", &Trigger::TransparentImage)
      .field("OBJDummy", &Trigger::OBJDummy)
      .field("ArrowObj", &Trigger::ArrowObj)
      .field("WinMusic", &Trigger::WinMusic)
      .field("BgMusic", &Trigger::BgMusic)
      .field("RacingControls", &Trigger::RacingControls)
      .field("SteeringBtn", &Trigger::SteeringBtn)
      .field("Mode2Controls", &Trigger::Mode2Controls)
      .field("StopTriggerObj", &Trigger::StopTriggerObj)
      .field("ModesObjects", &Trigger::ModesObjects)
      .field("Coins", &Trigger::Coins)
      .field("Player", &Trigger::Player);
  t.op("TransparentImageOffFn", &Trigger::TransparentImageOffFn)
      .op("PlayerRigidBodyFalse", &Trigger::PlayerRigidBodyFalse)
      .op("WinPointFn", &Trigger::WinPointFn)
      .op("WinFunction", &Trigger::WinFunction);
}

void Trigger::onCreate() {
  const int level = store::CurrentLevels.get();
  const int vehicle = store::Truck_No.get();
  // Level 1 activates nothing here, level 5 activates an entry of both lists, and the others one
  // of vehicles. The mode is not tested.
  if (level != 1) ops::setActive(vehicles, static_cast<size_t>(vehicle), true);
  if (level == 5) ops::setActive(forklift, static_cast<size_t>(vehicle), true);
}

void Trigger::onStart() { begin(); }

void Trigger::begin() {
  if (begun_) return;
  // Set before the early return below: a start that finds no GameManager is not repeated, and
  // Player stays as it was.
  begun_ = true;
  publishInstance(instance, *this);
  ops::setActive(CamLerp, false);
  ops::setActive(WinParticles, false);
  ops::setActive(TransparentImage, false);
  checkBool = false;

  GameManager* gm = sceneManager("pick the arriving vehicle");
  if (!gm) return;
  const int level = store::CurrentLevels.get();
  const int vehicle = store::Truck_No.get();
  // The trigger's own rule: only the Fork levels take the second list.
  const bool dump = modeFromGlow(store::ModeGlowNo.get()) == Mode::Fork &&
                    playerVehicleList(glowIndex(Mode::Fork), level) == VehicleList::Dump;
  if (dump) logLine("Dump Truck Selected");
  SceneObject* p = ops::at(dump ? gm->dump_Vehicles : gm->_Modes_vehicles, vehicle);
  Player = p ? p->ref() : ObjectRef();
}

void Trigger::onDestroy() { releaseInstance(instance, *this); }

void Trigger::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // Has to come before the checkBool test. Run after firstArrival(), the start step would hide the
  // effects again and clear checkBool, so the next entry would schedule a second win.
  begin();
  // Keeps later entries out of this box; checkBool covers an entry that still gets through, so the
  // win is scheduled once.
  if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
  if (!checkBool) firstArrival();
  disableModeControls();
  parkPlayer();
  hideAll(ArrowObj);
  freezePlayer();
}

void Trigger::firstArrival() {
  checkBool = true;
  if (GameManager* gm = sceneManager("hide the level buttons")) {
    ops::setActive(gm->respawn_Btn, false);
    ops::setActive(gm->MapObj, false);
    ops::setActive(gm->level_No_obj, false);
    ops::setActive(gm->control_change, false);
  }
  ops::setActive(CamLerp, true);
  ops::setActive(WinParticles, true);
  ops::play(WinMusic);
  if (AudioSource* bg = BgMusic.get())
    bg->setVolume(0.2f);
  else
    logLine("BgMusic: no source to turn down; skipped");
  ops::setActive(TransparentImage, true);
  schedule("TransparentImageOffFn", 4);
  // Freezes the vehicle once more, 0.2 s before the win panel appears and time stops.
  schedule("PlayerRigidBodyFalse", 11.8);
  schedule("WinPointFn", 12);
  hideCarriedLoad();
}

void Trigger::hideCarriedLoad() {
  // The carried load disappears with the arrival in the carry-truck levels.
  const int mode = store::ModeGlowNo.get();
  const LevelRow row = levelRow(mode, store::CurrentLevels.get());
  // Only non-Fork rows with a secondRole have a load to hide; stonesForSand then picks the stones
  // list over the sand list, and the vehicle index chooses the entry.
  if (modeFromGlow(mode) == Mode::Fork || !row.secondRole) return;
  if (GameManager* gm = sceneManager("hide the load"))
    ops::setActive(row.stonesForSand ? gm->stones : gm->sand,
                   static_cast<size_t>(store::Truck_No.get()), false);
}

void Trigger::parkPlayer() {
  SceneObject* p = Player.get();
  if (!p) {
    logLine("Trigger: no arriving vehicle to park; skipped");
    return;
  }
  // Without a display pose the vehicle stays where it entered; onTriggerEnter() freezes it there
  // all the same.
  if (SceneObject* pose = ops::at(OBJDummy, 0)) {
    p->setRotation(pose->rotation());
    p->setPosition(pose->position());
  }
}

void Trigger::disableModeControls() {
  const std::optional<Mode> mode = activeMode();
  // With no flagged mode nothing is switched off, not even the racing buttons and the steering.
  // The mode comes from the store's flags here, while begin() and hideCarriedLoad() use
  // ModeGlowNo.
  if (!mode) return;
  const ArrivalControls& c = kArrivalControls[static_cast<size_t>(glowIndex(*mode))];
  if (c.hidesStopTriggers) hideAll(StopTriggerObj);
  if (c.hidesModesObject1) ops::setActive(ModesObjects, 1, false);
  if (c.showsModesObject2) ops::setActive(ModesObjects, 2, true);
  if (c.hidesMode2Controls) hideAll(Mode2Controls);
  disableRacingControls(RacingControls);
  hideAll(SteeringBtn);
}

// Kinematic and no longer driven.
void Trigger::freezePlayer() {
  SceneObject* p = Player.get();
  if (!p) {
    logLine("Trigger: no arriving vehicle to freeze; skipped");
    return;
  }
  ops::setKinematic(Player, true);
  CarController* car = p->getComponentInChildren<CarController>();
  if (car)
    car->setEnabled(false);
  else
    logLine("Trigger: the arriving vehicle has no car controller");
}

void Trigger::TransparentImageOffFn() { ops::setActive(TransparentImage, false); }

void Trigger::PlayerRigidBodyFalse() {
  // Most digging levels leave the machine as the arrival left it.
  const int level = store::CurrentLevels.get();
  const bool digging =
      store::ExcavatorLevelActive.get() == 1 || store::RockpickingLevelActive.get() == 1;
  // On level 3 of a digging mode this returns; on levels 2 and 5, or on any level of another mode,
  // the freeze runs again.
  if (digging && level != 2 && level != 5) return;
  freezePlayer();
}

void Trigger::WinPointFn() {
  // Home, restart or skip during the countdown: the player left before the win. Stopping time
  // now would freeze the loading panel, and the level was not won.
  GameManager* gm = GameManager::instance.get().get();
  // Without a GameManager there is no sign that the level was left, so the win goes ahead.
  if (gm && gm->leaving()) {
    logLine("Trigger: the level was left before the win; no win");
    return;
  }
  logLine("I WON");
  if (Coins.empty())
    logLine("Coins: no text for the earned coins; skipped");
  else
    ops::setText(Coins[0], std::to_string(kWinCoins));
  logLine("Line After Issue");
  GameManager::levelNext_CheckBool = true;
  ops::setActive(Win, true);
  ops::setActive(ModesObjects, 0, false);
  engine().setTimeScale(0);
  WinFunction();
}

// The payment and the level number don't wait for a GameManager. The number goes up before
// LevelsCompleted(), so after level 3 that call finds 4 in the store.
void Trigger::WinFunction() {
  store::addCash(kWinCoins);
  store::CurrentLevels.set(store::CurrentLevels.get() + 1);
  if (GameManager* gm = sceneManager("complete the level")) gm->LevelsCompleted();
}

GW_COMPONENT(Trigger);

}  // namespace gw

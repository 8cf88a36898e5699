/*
 * Runs the dumping of a truck's load as a timed sequence, with the common part in a base class and
 * the effects of each load in two derived stops. A "Player" entry parks the truck and shows the
 * unload button; UnloadFn then tips the body and schedules the tailgate, the pouring and the end
 * by name. The truck lists run parallel and are read at the chosen vehicle's index. The last step
 * shows LevTrigger, which the start step hides.
 */
#include "objectives/unloading_stops.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "level/game_manager.h"
#include "level/object_ops.h"
#include "objectives/objective_ops.h"
#include "store/keys.h"
#include "store/level_table.h"
#include "vehicles/effect_sounds.h"

namespace gw {
namespace {

using objective_ops::setAnimator;
using objective_ops::vehicleIndex;

// The index is read on each call and used for different lists, so they must keep the same vehicle
// order; otherwise one truck's body would tip while another truck's load pours.
SceneObject* truckPart(const ObjectRefs& list) { return ops::at(list, vehicleIndex()); }

// The animator on the chosen vehicle's entry of the list.
void setTruckAnimator(const ObjectRefs& list, bool on) {
  setAnimator(truckPart(list), on, ops::nameOf(list, "list"));
}

void setTruckPartActive(const ObjectRefs& list, bool on) {
  if (SceneObject* o = truckPart(list)) o->setActive(on);
}

}  // namespace

// --- shared ---
void UnloadingStop::describeCommon(TypeBuilder& t) {
  // The three step operations point to pure virtual methods. A call through such a pointer reaches
  // the actual stop's override, so the derived classes need not register them again.
  t.field("UnloadTruckBtn", &UnloadingStop::UnloadTruckBtn)
      .field("LevTrigger", &UnloadingStop::LevTrigger)
      .field("PlayerSandTruck", &UnloadingStop::PlayerSandTruck)
      .field("SandTruckBack", &UnloadingStop::SandTruckBack)
      .field("SandparticlesTruck", &UnloadingStop::SandparticlesTruck)
      .field("position", &UnloadingStop::position);
  // Registered once here, so every stop answers the names UnloadFn schedules.
  t.op("UnloadFn", &UnloadingStop::UnloadFn)
      .op("BackUPFn", &UnloadingStop::BackUPFn)
      .op("UnloadStartFn", &UnloadingStop::UnloadStartFn)
      .op("UnloadStopFn", &UnloadingStop::UnloadStopFn);
}

void UnloadingStop::hideAtStart() {
  ops::setActive(UnloadTruckBtn, false);
  setTruckAnimator(SandTruckBack, false);
  setTruckPartActive(SandparticlesTruck, false);
  ops::setActive(LevTrigger, false);
}

void UnloadingStop::parkTruck() {
  if (SceneObject* truck = truckPart(PlayerSandTruck)) {
    ops::setKinematic(truck, true, ops::nameOf(PlayerSandTruck, "list"));
    // Copying a local position puts the truck on the spot only while both have the same parent, or
    // parents with equal transforms. The world rotation does not depend on that.
    if (SceneObject* at = position.get()) {
      // The parking spot is authored beside the truck: its local position, its world rotation.
      truck->setLocalPosition(at->localPosition());
      truck->setRotation(at->rotation());
    } else {
      logLine("position: no parking pose; the truck stays where it stopped");
    }
  }
  // Runs even when no truck or parking pose was found.
  if (GameManager* gm = GameManager::instance.get().get()) {
    ops::setActive(gm->respawn_Btn, false);
    ops::setActive(gm->MapObj, false);
  } else {
    logLine("unloading stop: no GameManager to hide the respawn button and map; skipped");
  }
}

// Times count from the press. Sand: tailgate at 2 s, pouring at 4 s, end at 10 s, so it pours for
// 6 s. Stones end at 6 s, 2 s after their particles appear. A stop delay must stay above 4, or the
// finish would show before the load pours.
void UnloadingStop::UnloadFn() {
  setTruckAnimator(SandTruckBack, true);
  schedule("BackUPFn", 2);
  schedule("UnloadStartFn", 4);
  schedule("UnloadStopFn", unloadStopDelay());
}

// --- StopTrigger (sand) ---
void StopTrigger::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("SandMountain", &StopTrigger::SandMountain)
      .field("BackEndPlate", &StopTrigger::BackEndPlate);
}

void StopTrigger::onStart() {
  // A list with one tailgate per truck; StopTrigger1 has a single tailgate and calls setAnimator
  // on it directly.
  setTruckAnimator(BackEndPlate, false);
  setAnimator(SandMountain, false);
  hideAtStart();
}

void StopTrigger::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  logLine("Atacka");
  ops::setActive(UnloadTruckBtn, true);
  parkTruck();
}

void StopTrigger::BackUPFn() { setTruckAnimator(BackEndPlate, true); }

void StopTrigger::UnloadStartFn() {
  setTruckPartActive(SandparticlesTruck, true);
  // Stays on until UnloadStopFn switches it off, 6 s later in the sequence.
  effect_sounds::setSandPouring(true);
  setAnimator(SandMountain, true);
}

void StopTrigger::UnloadStopFn() {
  setTruckPartActive(SandparticlesTruck, false);
  effect_sounds::setSandPouring(false);
  ops::setActive(LevTrigger, true);
}

// --- StopTrigger1 (stones) ---
void StopTrigger1::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("BackEndPlate", &StopTrigger1::BackEndPlate)
      .field("TransparentImage", &StopTrigger1::TransparentImage)
      .field("pause_btn", &StopTrigger1::pause_btn)
      .field("level_btn", &StopTrigger1::level_btn);
  t.op("TransparentImageFn", &StopTrigger1::TransparentImageFn);
}

void StopTrigger1::onStart() {
  setAnimator(BackEndPlate, false);
  hideAtStart();
}

void StopTrigger1::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  logLine("Atacka");
  // The mode is read at the moment of entry. No other step of this class shows the two buttons
  // again.
  if (modeFromGlow(store::ModeGlowNo.get()) == Mode::Rockpicking) {
    ops::setActive(pause_btn, false);
    ops::setActive(level_btn, false);
  }
  ops::setActive(UnloadTruckBtn, true);
  ops::setActive(TransparentImage, true);
  // Counts from the entry, whether or not the unload button has been pressed by then.
  schedule("TransparentImageFn", 1.5);
  parkTruck();
}

void StopTrigger1::TransparentImageFn() { ops::setActive(TransparentImage, false); }

void StopTrigger1::BackUPFn() {
  setAnimator(BackEndPlate, true);
  // The sound leads the particles: it starts with the tailgate at 2 s, the particles follow at 4
  // s, and it stops at 6 s.
  effect_sounds::setStonesPouring(true);
}

void StopTrigger1::UnloadStartFn() { setTruckPartActive(SandparticlesTruck, true); }

void StopTrigger1::UnloadStopFn() {
  ops::setActive(LevTrigger, true);
  effect_sounds::setStonesPouring(false);
}

GW_COMPONENT(StopTrigger);
GW_COMPONENT(StopTrigger1);

}  // namespace gw

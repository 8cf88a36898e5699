#include "objectives/unloading_stops.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "level/game_manager.h"
#include "level/object_ops.h"
#include "store/keys.h"
#include "vehicles/effect_sounds.h"

namespace gw {
namespace {

int vehicleIndex() { return store::Truck_No.get(); }

void setAnimator(SceneObject* o, bool on, const char* what) {
  if (!o) return;  // ops::at has logged it
  if (auto* a = o->getComponent<Animator>())
    a->setEnabled(on);
  else
    logLine(std::string(what) + ": no animator on " + o->name() + "; skipped");
}
void setAnimator(const ObjectRef& o, bool on, const char* what) {
  if (!o) logLine(std::string(what) + ": no object to animate; skipped");
  setAnimator(o.get(), on, what);
}

SceneObject* truckPart(const std::vector<ObjectRef>& list, const char* what) {
  return ops::at(list, vehicleIndex(), what);
}

void setTruckPartActive(const std::vector<ObjectRef>& list, bool on, const char* what) {
  if (SceneObject* o = truckPart(list, what)) o->setActive(on);
}

}  // namespace

// --- shared ---
void UnloadingStop::describeCommon(TypeBuilder& t) {
  t.field("UnloadTruckBtn", &UnloadingStop::UnloadTruckBtn)
      .field("LevTrigger", &UnloadingStop::LevTrigger)
      .field("PlayerSandTruck", &UnloadingStop::PlayerSandTruck)
      .field("SandTruckBack", &UnloadingStop::SandTruckBack)
      .field("SandparticlesTruck", &UnloadingStop::SandparticlesTruck)
      .field("position", &UnloadingStop::position);
  t.op("UnloadFn", &UnloadingStop::UnloadFn);
}

void UnloadingStop::hideAtStart() {
  ops::setActive(UnloadTruckBtn, false, "UnloadTruckBtn");
  setAnimator(truckPart(SandTruckBack, "SandTruckBack"), false, "SandTruckBack");
  setTruckPartActive(SandparticlesTruck, false, "SandparticlesTruck");
  ops::setActive(LevTrigger, false, "LevTrigger");
}

void UnloadingStop::parkTruck() {
  if (SceneObject* truck = truckPart(PlayerSandTruck, "PlayerSandTruck")) {
    ops::setKinematic(truck, true, "PlayerSandTruck");
    if (SceneObject* at = position.get()) {
      // The parking spot is authored beside the truck: its local position, its world rotation.
      truck->setLocalPosition(at->localPosition());
      truck->setRotation(at->rotation());
    } else {
      logLine("position: no parking pose; the truck stays where it stopped");
    }
  }
  if (GameManager* gm = GameManager::instance.get().get()) {
    ops::setActive(gm->respawn_Btn, false, "respawn_Btn");
    ops::setActive(gm->MapObj, false, "MapObj");
  } else {
    logLine("unloading stop: no GameManager to hide the respawn button and map; skipped");
  }
}

void UnloadingStop::UnloadFn() {
  setAnimator(truckPart(SandTruckBack, "SandTruckBack"), true, "SandTruckBack");
  schedule("BackUPFn", 2);
  schedule("UnloadStartFn", 4);
  schedule("UnloadStopFn", unloadStopDelay());
}

// --- StopTrigger (sand) ---
void StopTrigger::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("SandMountain", &StopTrigger::SandMountain)
      .field("BackEndPlate", &StopTrigger::BackEndPlate);
  t.op("BackUPFn", &StopTrigger::BackUPFn)
      .op("UnloadStartFn", &StopTrigger::UnloadStartFn)
      .op("UnloadStopFn", &StopTrigger::UnloadStopFn);
}

void StopTrigger::onStart() {
  setAnimator(truckPart(BackEndPlate, "BackEndPlate"), false, "BackEndPlate");
  setAnimator(SandMountain, false, "SandMountain");
  hideAtStart();
}

void StopTrigger::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  logLine("Atacka");
  ops::setActive(UnloadTruckBtn, true, "UnloadTruckBtn");
  parkTruck();
}

void StopTrigger::BackUPFn() {
  setAnimator(truckPart(BackEndPlate, "BackEndPlate"), true, "BackEndPlate");
}

void StopTrigger::UnloadStartFn() {
  setTruckPartActive(SandparticlesTruck, true, "SandparticlesTruck");
  effect_sounds::setSandPouring(true);
  setAnimator(SandMountain, true, "SandMountain");
}

void StopTrigger::UnloadStopFn() {
  setTruckPartActive(SandparticlesTruck, false, "SandparticlesTruck");
  effect_sounds::setSandPouring(false);
  ops::setActive(LevTrigger, true, "LevTrigger");
}

// --- StopTrigger1 (stones) ---
void StopTrigger1::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("BackEndPlate", &StopTrigger1::BackEndPlate)
      .field("TransparentImage", &StopTrigger1::TransparentImage)
      .field("pause_btn", &StopTrigger1::pause_btn)
      .field("level_btn", &StopTrigger1::level_btn);
  t.op("TransparentImageFn", &StopTrigger1::TransparentImageFn)
      .op("BackUPFn", &StopTrigger1::BackUPFn)
      .op("UnloadStartFn", &StopTrigger1::UnloadStartFn)
      .op("UnloadStopFn", &StopTrigger1::UnloadStopFn);
}

void StopTrigger1::onStart() {
  setAnimator(BackEndPlate, false, "BackEndPlate");
  hideAtStart();
}

void StopTrigger1::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  logLine("Atacka");
  if (store::ModeGlowNo.get() == 2) {
    ops::setActive(pause_btn, false, "pause_btn");
    ops::setActive(level_btn, false, "level_btn");
  }
  ops::setActive(UnloadTruckBtn, true, "UnloadTruckBtn");
  ops::setActive(TransparentImage, true, "TransparentImage");
  schedule("TransparentImageFn", 1.5);
  parkTruck();
}

void StopTrigger1::TransparentImageFn() {
  ops::setActive(TransparentImage, false, "TransparentImage");
}

void StopTrigger1::BackUPFn() {
  setAnimator(BackEndPlate, true, "BackEndPlate");
  effect_sounds::setStonesPouring(true);
}

void StopTrigger1::UnloadStartFn() {
  setTruckPartActive(SandparticlesTruck, true, "SandparticlesTruck");
}

void StopTrigger1::UnloadStopFn() {
  ops::setActive(LevTrigger, true, "LevTrigger");
  effect_sounds::setStonesPouring(false);
}

GW_COMPONENT(StopTrigger);
GW_COMPONENT(StopTrigger1);

}  // namespace gw

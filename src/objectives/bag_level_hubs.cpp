/*
 * Puts a bag level into its starting state and carries out the pack, camera and driving changes
 * that its stations ask for. onCreate may show the selected vehicle; onStart sets the scene and
 * the class-wide flags, then publishes the instance that hubOf returns until onDestroy releases
 * it. A constant HubRow holds what differs between levels. GameManager00 also polls every frame,
 * turning the fork's height and flags set by stations into control and camera changes.
 */
#include "objectives/bag_level_hubs.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "level/object_ops.h"
#include "objectives/bag_stations.h"
#include "objectives/objective_ops.h"
#include "objectives/pickup_stops.h"
#include "objectives/truck_beds.h"

namespace gw {

// clang-format off
//                              vehicle  boundaries hidden         TruckSet3  second pack  load area
const HubRow GameManager00::row    {true,  3,                            false, "child1",  true};
const HubRow GameManagerLev7::row  {true,  BagLevelHub::kAllBoundaries, true,  "child01", false};
const HubRow GameManagerLev8::row  {true,  BagLevelHub::kAllBoundaries, true,  "child01", false};
const HubRow GameManagerLev10::row {true,  BagLevelHub::kAllBoundaries, true,  "child01", false};
const HubRow GameManagerLev12::row {true,  BagLevelHub::kAllBoundaries, true,  "child01", false};
// The first value is false, so onCreate shows no vehicle in this level.
const HubRow GameManagerLev14::row {false, BagLevelHub::kAllBoundaries, true,  "child01", false};
// clang-format on

void BagLevelHub::describeRow(TypeBuilder& t, const HubRow& row) {
  t.field("vehicles", &BagLevelHub::vehicles)
      .field("btns", &BagLevelHub::btns)
      .field("RaceBtn", &BagLevelHub::RaceBtn)
      .field("MoveBtn", &BagLevelHub::MoveBtn)
      .field("SteeringBtn", &BagLevelHub::SteeringBtn)
      .field("Parent", &BagLevelHub::Parent)
      .field("Parent1", &BagLevelHub::Parent1)
      .field("child", &BagLevelHub::child)
      .field(row.secondPackField, &BagLevelHub::child01)
      .field("BagsTrigger", &BagLevelHub::BagsTrigger)
      .field("BagsPlacementTrigger", &BagLevelHub::BagsPlacementTrigger)
      .field("BagsTriggerSet2", &BagLevelHub::BagsTriggerSet2)
      .field("TruckSet2", &BagLevelHub::TruckSet2)
      .field("MainCamera", &BagLevelHub::MainCamera)
      .field("WinPanel", &BagLevelHub::WinPanel)
      .field("BagsCam", &BagLevelHub::BagsCam)
      .field("TruckCam", &BagLevelHub::TruckCam)
      .field("Boundry", &BagLevelHub::Boundry)
      .field("BagsCollider", &BagLevelHub::BagsCollider)
      .field("TransparentImage", &BagLevelHub::TransparentImage);
  // The two fields are alternatives: a hub registers one of them and the other handle stays empty.
  if (row.hasTruckSet3)
    t.field("TruckSet3", &BagLevelHub::TruckSet3);
  else
    t.field("PlayerTrigerObj", &BagLevelHub::PlayerTrigerObj);
  t.op("MakeParentFn", &BagLevelHub::MakeParentFn).op("MakeParentFn1", &BagLevelHub::MakeParentFn1);
}

void BagLevelHub::onCreate() {
  if (row_.activatesVehicle)
    ops::setActive(vehicles, static_cast<size_t>(objective_ops::vehicleIndex()), true);
}

void BagLevelHub::onStart() {
  // For GameManager00 the count is 3, so entries 0, 1 and 2 are hidden and later ones keep their
  // scene state. A shorter list is harmless, as each absent index is logged and skipped.
  const size_t hidden = row_.boundariesHidden == kAllBoundaries
                            ? Boundry.size()
                            : static_cast<size_t>(row_.boundariesHidden);
  for (size_t i = 0; i < hidden; ++i) ops::setActive(Boundry, i, false);
  ops::setAllActive(btns, false);
  // The flags are shared by the class, so they are reset before publish lets stations find this
  // hub. bagsBool starts true, which arms the gate in GameManager00::onFrame.
  gameManagerBool() = false;
  bagsBool() = true;
  playerTrigger2Bool() = false;
  publish();
  ops::setActive(MainCamera, true);
  ops::setAllActive(BagsCam, false);
  ops::setAllActive(TruckCam, false);
  ops::setActive(BagsTriggerSet2, false);
  ops::setActive(TruckSet2, false);
  // Tested because other rows never register TruckSet3, and its empty handle would be logged at
  // every start.
  if (row_.hasTruckSet3) ops::setActive(TruckSet3, false);
  if (row_.hidesPlacementTrigger) ops::setActive(BagsPlacementTrigger, false);
}

void BagLevelHub::onDestroy() { release(); }

// Parent is indexed by the selected vehicle: index 2 hangs the pack on Parent[2]. Both ends are
// checked first, so a missing fork leaves the pack under its present parent.
void BagLevelHub::MakeParentFn() {
  SceneObject* pack = child.get();
  SceneObject* fork = ops::at(Parent, objective_ops::vehicleIndex());
  if (!pack || !fork) {
    logLine("MakeParentFn: no bag pack or fork to attach; skipped");
    return;
  }
  pack->setParent(fork, true);
}

void BagLevelHub::MakeParentFn1() {
  SceneObject* pack = child01.get();
  SceneObject* fork = ops::at(Parent1, objective_ops::vehicleIndex());
  if (!pack || !fork) {
    logLine("MakeParentFn1: no bag pack or fork to attach; skipped");
    return;
  }
  pack->setParent(fork, true);
}

void BagLevelHub::setDriving(bool on) const {
  ops::setActive(MoveBtn, on);
  ops::setActive(RaceBtn, on);
  ops::setActive(SteeringBtn, on);
}

// The size test guards the two direct index reads; a shorter list counts as not shown.
bool BagLevelHub::liftButtonsShown() const {
  return btns.size() >= 2 && ops::isActive(btns[0]) && ops::isActive(btns[1]);
}

// TruckCam is left untouched, so a caller changing from truck to bag view must switch those
// cameras off itself.
void BagLevelHub::setBagCameras(bool on) const {
  ops::setAllActive(BagsCam, on);
  ops::setActive(MainCamera, !on);
}

void BagLevelHub::setTruckCameras(bool on) const {
  ops::setAllActive(TruckCam, on);
  ops::setActive(MainCamera, !on);
}

void GameManager00::onFrame() {
  // The first lowering of the fork once both fork buttons are up gives driving back.
  if (liftButtonsShown() && BagsBool) {
    // The height is read only once the cheaper tests pass, which also avoids a log line per frame
    // in a level without a fork. At -0.05 the gate keeps waiting; at -0.12 it opens.
    if (std::optional<float> fork = bag::forkHeight(); fork && *fork <= -0.1f) {
      setDriving(true);
      GameManagerBool = true;
      // Cleared before the camera test below, so the bag cameras are not switched on again in this
      // same frame.
      PlayerTrigger::PlayerTriggerBool = false;
      // Closes the gate, so raising and lowering the fork again does not repeat the step.
      BagsBool = false;
    }
  }
  if (PlayerTrigger::PlayerTriggerBool) setBagCameras(true);
  // The flag is used as a one-time message: it is cleared once handled, so BagsTriggerSet2 is
  // shown once per signal.
  if (TruckPlacementTrigger2::bagsPackBool) {
    ops::setActive(BagsTriggerSet2, true);
    TruckPlacementTrigger2::bagsPackBool = false;
    PlayerTrigger2Bool = true;
  }
}

GW_COMPONENT(GameManager00);
GW_COMPONENT(GameManagerLev7);
GW_COMPONENT(GameManagerLev8);
GW_COMPONENT(GameManagerLev10);
GW_COMPONENT(GameManagerLev12);
GW_COMPONENT(GameManagerLev14);

}  // namespace gw

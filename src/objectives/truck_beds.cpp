/*
 * Takes a bag pack that reaches the truck bed, puts it on the truck and moves the level on.
 * Constant rows steer one mechanism, BagBedTrigger. onStart sets up the scene; onTriggerEnter
 * reparents the pack, frees the vehicle that the pick-up stop held and leaves two jobs behind: a
 * camera request that the frame step serves once, and a delayed step that shows what comes next.
 * The hub and the vehicle are looked up at entry, so the level manager and the pick-up stop must
 * have started by then.
 */
#include "objectives/truck_beds.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "level/object_ops.h"
#include "objectives/bag_level_hubs.h"
#include "objectives/bag_stations.h"
#include "objectives/pickup_stops.h"
#include "objectives/truck_stops.h"

namespace gw {
namespace {
constexpr double kOverlayTime = 1.3;
// Longer than the overlay time, so on a row with an entry overlay the image goes 0.7 seconds
// before the delayed step runs.
constexpr double kDelayedStep = 2;
}  // namespace

// clang-format off
const BagBedRow TruckPlacementTriggerBaseLev04::row{
    .hub = &hubOf<GameManager00>, .vehicles = &stopOf<PlayerTrigger>, .boundaryOff = 1,
    .startShowsTruckTriggerSet = true, .startHidesBagsSet02 = true,
    .delayedHidesTruckSet2 = true, .delayedDrivingOn = true};
// Places the second pack, child01. The finish point is hidden at start, and the delayed step shows
// it because the row names its field.
const BagBedRow TruckPlacementTrigger02BaseLev04::row{
    .hub = &hubOf<GameManager00>, .vehicles = &stopOf<PlayerTrigger>, .secondPack = true,
    .boundaryOff = 2, .startHidesFinish = true, .delayedOp = "TruckSetFn",
    .delayedHidesTruckTriggerSet = false, .delayedHidesTruckSet2 = true,
    .delayedDrivingOn = true, .finishField = "FinishPointLev04"};
const BagBedRow TruckPlacementTrigger2::row{
    .hub = &hubOf<GameManagerLev7>, .vehicles = &stopOf<PlayerTrigger2>, .boundaryOff = 2,
    .startShowsTruckTriggerSet = true, .startHidesBagsSet02 = true, .entryOverlay = true,
    .delayedHidesTruckSet2 = true};
const BagBedRow TruckPlacementTrigger02::row{
    .hub = &hubOf<GameManagerLev7>, .vehicles = &stopOf<PlayerTrigger002>, .secondPack = true,
    .boundaryOff = 3, .startShowsTruckTriggerSet = true, .finishField = "FinishPointLev7"};
// The own collider stays on, so a further collider with the pack's tag runs the whole entry again.
// The delayed step shows the win panel.
const BagBedRow TruckPlacementTrigger222::row{
    .hub = &hubOf<GameManagerLev7>, .vehicles = &stopOf<PlayerTrigger>, .keepsOwnCollider = true,
    .delayedOp = "TruckSetFn", .delayedHidesTruckTriggerSet = false,
    .delayedShowsWinPanel = true};
// Also switches off the box that came in, besides the load area's box and the bed's own.
const BagBedRow TruckPlacementTriggerBaseLev8::row{
    .hub = &hubOf<GameManagerLev8>, .vehicles = &stopOf<PlayerTriggerLev8>, .boundaryOff = 2,
    .startShowsTruckTriggerSet = true, .startHidesBagsSet02 = true,
    .disablesEnteringBox = true, .delayedHidesTruckSet2 = true};
const BagBedRow TruckPlacementTriggerBase2Lev8::row{
    .hub = &hubOf<GameManagerLev8>, .vehicles = &stopOf<PlayerTrigger02Lev8>,
    .secondPack = true, .boundaryOff = 3, .startShowsTruckTriggerSet = true,
    .finishField = "FinishPointLev8"};
const BagBedRow TruckPlacementTriggerBaseLev10::row{
    .hub = &hubOf<GameManagerLev10>, .vehicles = &stopOf<PlayerTriggerLev10>, .boundaryOff = 2,
    .startShowsTruckTriggerSet = true, .startHidesBagsSet02 = true,
    .delayedHidesTruckSet2 = true};
const BagBedRow TruckPlacementTriggerBase02Lev10::row{
    .hub = &hubOf<GameManagerLev10>, .vehicles = &stopOf<PlayerTrigger02Lev10>,
    .secondPack = true, .boundaryOff = 3, .startShowsTruckTriggerSet = true,
    .delayedDrivingOn = true, .finishField = "FinishPointLev10"};
const BagBedRow TruckPlacementTriggerBaseLev12::row{
    .hub = &hubOf<GameManagerLev12>, .vehicles = &stopOf<PlayerTriggerLev12>, .boundaryOff = 2,
    .startShowsTruckTriggerSet = true, .startHidesBagsSet02 = true,
    .delayedHidesTruckSet2 = true};
const BagBedRow TruckPlacementTriggerBase02Lev12::row{
    .hub = &hubOf<GameManagerLev12>, .vehicles = &stopOf<PlayerTrigger02Lev12>,
    .secondPack = true, .boundaryOff = 3, .startShowsTruckTriggerSet = true,
    .finishField = "FinishPointLev12"};
const BagBedRow TruckPlacementTriggerBaseLev14::row{
    .hub = &hubOf<GameManagerLev14>, .vehicles = &stopOf<PlayerTriggerLev14>, .boundaryOff = 2,
    .startShowsTruckTriggerSet = true, .startHidesBagsSet02 = true,
    .delayedHidesTruckSet2 = true};
const BagBedRow TruckPlacementTriggerBase02Lev14::row{
    .hub = &hubOf<GameManagerLev14>, .vehicles = &stopOf<PlayerTrigger02Lev14>,
    .secondPack = true, .boundaryOff = 3, .startShowsTruckTriggerSet = true,
    .finishField = "FinishPointLev14"};
// clang-format on

// --- the mechanism ---

void BagBedTrigger::describeRow(TypeBuilder& t, const BagBedRow& row) {
  t.field("TruckParent", &BagBedTrigger::TruckParent);
  // A field is registered only where the row makes use of it, so a class does not list a handle
  // that its steps ignore.
  if (row.delayedHidesTruckTriggerSet || row.startShowsTruckTriggerSet)
    t.field("TruckTriggerSet", &BagBedTrigger::TruckTriggerSet);
  if (row.startHidesBagsSet02)
    t.field("BagsSet02", &BagBedTrigger::BagsSet02)
        .field("BagsSet02Dummy", &BagBedTrigger::BagsSet02Dummy);
  // One member under a different scene name per class: FinishPointLev7 and FinishPointLev8 both
  // fill finishPoint.
  if (row.finishField) t.field(row.finishField, &BagBedTrigger::finishPoint);
  if (row.entryOverlay) t.op("TransparentImageOff", &BagBedTrigger::TransparentImageOff);
  // onTriggerEnter schedules by this same row string, so the registered and the scheduled name
  // cannot drift apart.
  t.op(row.delayedOp, &BagBedTrigger::delayedStep);
}

void BagBedTrigger::onStart() {
  cameraRequest() = false;
  startExtras();
  if (row_.startShowsTruckTriggerSet) ops::setActive(TruckTriggerSet, true);
  // The dummy stands in for the second bag set until a pack lands here; onTriggerEnter then swaps
  // the two.
  if (row_.startHidesBagsSet02) {
    ops::setActive(BagsSet02, false);
    ops::setActive(BagsSet02Dummy, true);
  }
  if (row_.startHidesFinish) ops::setActive(finishPoint, false, row_.finishField);
}

void BagBedTrigger::onTriggerEnter(Collider& other) {
  // Colliders with another tag, such as the vehicle's Player, change nothing.
  if (other.object().tag() != "BagsPlaced") return;
  BagLevelHub* hub = row_.hub();
  if (!hub) {
    logLine(object().name() + ": its level manager has not started; entry ignored");
    return;
  }
  entryExtras();
  SceneObject* pack = (row_.secondPack ? hub->child01 : hub->child).get();
  // A missing pack or truck skips only the reparenting and its sound. The vehicle is still freed
  // and the delayed step still scheduled, so the level goes on.
  if (pack && TruckParent) {
    pack->setParent(TruckParent.get(), true);
    AudioSource::playEffect("bag_land");
  } else
    logLine(object().name() + ": no bag pack or truck to place it on; skipped");
  SceneObject* loadArea = hub->BagsPlacementTrigger.get();
  if (auto* box = loadArea ? loadArea->getComponent<BoxCollider>() : nullptr)
    box->setEnabled(false);
  else
    logLine(object().name() + ": BagsPlacementTrigger has no box collider to switch off");
  // Ends the pick-up stop's hold whatever the height of the fork, since no gate is asked here.
  ops::setKinematic(vehicleOf(row_.vehicles), false, "Player");
  if (row_.startHidesBagsSet02) {
    ops::setActive(BagsSet02, true);
    ops::setActive(BagsSet02Dummy, false);
  }
  if (row_.entryOverlay) {
    ops::setActive(hub->TransparentImage, true);
    schedule("TransparentImageOff", kOverlayTime);
  }
  // The cast gives null for a collider of another shape, which then stays on.
  if (row_.disablesEnteringBox)
    if (auto* box = dynamic_cast<BoxCollider*>(&other)) box->setEnabled(false);
  cameraRequest() = true;
  schedule(row_.delayedOp, kDelayedStep);
  logLine("placed");
  // A negative index means the row has no boundary to take down, so it must be tested before the
  // cast to an unsigned type.
  if (row_.boundaryOff >= 0)
    ops::setActive(hub->Boundry, static_cast<size_t>(row_.boundaryOff), false);
  if (!row_.keepsOwnCollider) bag::switchOwnBoxOff(*this);
}

void BagBedTrigger::onFrame() {
  if (!cameraRequest()) return;
  BagLevelHub* hub = row_.hub();
  // Returns with the request still set, so the cameras change as soon as the hub is there.
  if (!hub) return;
  hub->setTruckCameras(false);
  cameraRequest() = false;
  logLine("PT2 true");
}

void BagBedTrigger::TransparentImageOff() {
  if (BagLevelHub* hub = row_.hub()) ops::setActive(hub->TransparentImage, false);
}

// Without a hub nothing here runs, not even the steps that use only the bed's own handles.
void BagBedTrigger::delayedStep() {
  BagLevelHub* hub = row_.hub();
  if (!hub) return;
  if (row_.delayedDrivingOn) hub->setDriving(true);
  if (row_.delayedHidesTruckTriggerSet) ops::setActive(TruckTriggerSet, false);
  if (row_.delayedHidesTruckSet2) ops::setActive(hub->TruckSet2, false);
  if (row_.finishField) ops::setActive(finishPoint, true, row_.finishField);
  if (row_.delayedShowsWinPanel) ops::setActive(hub->WinPanel, true);
}

// Called after the hub check but before the pack check, so both flags change even when there is no
// pack to place. The second flag belongs to another class, TruckPlacementTrigger02Lev10.
void TruckPlacementTriggerBaseLev10::entryExtras() {
  ButtonCheckBool = true;
  TruckPlacementTrigger02Lev10::PlayerTriggerBool01 = false;
}

GW_COMPONENT(TruckPlacementTriggerBaseLev04);
GW_COMPONENT(TruckPlacementTrigger02BaseLev04);
GW_COMPONENT(TruckPlacementTrigger2);
GW_COMPONENT(TruckPlacementTrigger02);
GW_COMPONENT(TruckPlacementTrigger222);
GW_COMPONENT(TruckPlacementTriggerBaseLev8);
GW_COMPONENT(TruckPlacementTriggerBase2Lev8);
GW_COMPONENT(TruckPlacementTriggerBaseLev10);
GW_COMPONENT(TruckPlacementTriggerBase02Lev10);
GW_COMPONENT(TruckPlacementTriggerBaseLev12);
GW_COMPONENT(TruckPlacementTriggerBase02Lev12);
GW_COMPONENT(TruckPlacementTriggerBaseLev14);
GW_COMPONENT(TruckPlacementTriggerBase02Lev14);

}  // namespace gw

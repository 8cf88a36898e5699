/*
 * Attaches a bag pack to the fork when an object tagged "Player" enters a trigger, then restores
 * the view after a delay. AttachTrigger does this for all but one class, taking its differences
 * from a constant AttachRow: onTriggerEnter parents the pack through the level's hub and schedules
 * BagsDestroy, which finishes the job. BagsAttach instead sets two class-wide flags on entry, and
 * its onFrame turns them into a hold and a later release of the vehicle. Both need the hub to have
 * published itself first, and both switch their own box off after a successful entry.
 */
#include "objectives/attach_triggers.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "level/object_ops.h"
#include "objectives/bag_level_hubs.h"
#include "objectives/bag_stations.h"
#include "objectives/pickup_stops.h"
#include "vehicles/joint_controllers.h"

namespace gw {
namespace {
constexpr double kDestroyDelay = 2;
// Counted from the frame in which onFrame holds the vehicle, not from the trigger entry.
constexpr double kDetachDelay = 4;

void stopFork() {
  Lifter::LifUpBool = false;
  Lifter::LiftDownBool = false;
}
}  // namespace

// clang-format off
const AttachRow BagsAttach1::row{
    .hub = &hubOf<GameManager00>, .secondPack = true, .vehicles = &stopOf<PlayerTrigger>,
    .stopsFork = true, .showsAllButtons = true, .destroyReleases = true,
    .destroyShowsTruckSet2 = true, .destroyBoundaryOff = 0};
// With no destroyReleases, BagsDestroy leaves the vehicle's kinematic state as the attach set it.
const AttachRow HurdleAttach::row{
    .hub = &hubOf<GameManagerLev7>, .vehicles = &stopOf<PlayerTrigger2>, .boundaryOff = 0,
    .destroyShowsTruckSet2 = true};
// Boundary 1 stays up during the attach and is hidden only when BagsDestroy runs, since
// boundaryOff keeps its default of -1.
const AttachRow HurdleAttach1::row{
    .hub = &hubOf<GameManagerLev7>, .secondPack = true, .vehicles = &stopOf<PlayerTrigger2>,
    .destroyDrivingOn = true, .destroyBoundaryOff = 1};
const AttachRow BagsAttachLev8::row{
    .hub = &hubOf<GameManagerLev8>, .vehicles = &stopOf<PlayerTriggerLev8>,
    .extraButtons = {"race_BTN", "steering_BTN"}, .boundaryOff = 0,
    .destroyShowsTruckSet2 = true, .destroyDrivingOn = true};
const AttachRow BagsAttach02Lev8::row{
    .hub = &hubOf<GameManagerLev8>, .secondPack = true,
    .extraButtons = {"race_BTN", "steering_BTN"}, .boundaryOff = 1, .destroyDrivingOn = true};
const AttachRow BagsAttachLev10::row{
    .hub = &hubOf<GameManagerLev10>, .vehicles = &stopOf<PlayerTriggerLev10>, .boundaryOff = 0,
    .endsGate = &gateOf<PlayerTriggerLev10>, .destroyReleases = true,
    .destroyShowsTruckSet2 = true};
const AttachRow BagsAttach02Lev10::row{
    .hub = &hubOf<GameManagerLev10>, .secondPack = true, .vehicles = &stopOf<PlayerTrigger02Lev10>,
    .boundaryOff = 1, .endsGate = &gateOf<PlayerTrigger02Lev10>, .destroyReleases = true};
// The button strings become registered field names in describeRow, so their spelling is part of
// the data interface and differs between rows on purpose of matching, not display.
const AttachRow BagsAttachLev12::row{
    .hub = &hubOf<GameManagerLev12>, .vehicles = &stopOf<PlayerTriggerLev12>,
    .extraButtons = {"race_BTN", "sterring_BTN"}, .boundaryOff = 0,
    .endsGate = &gateOf<PlayerTriggerLev12>, .destroyReleases = true,
    .destroyShowsTruckSet2 = true};
const AttachRow BagsAttach02Lev12::row{
    .hub = &hubOf<GameManagerLev12>, .secondPack = true, .vehicles = &stopOf<PlayerTrigger02Lev12>,
    .extraButtons = {"steering_BTN", "race_BTN"}, .boundaryOff = 1,
    .endsGate = &gateOf<PlayerTrigger02Lev12>, .destroyReleases = true};
const AttachRow BagsAttachLev14::row{
    .hub = &hubOf<GameManagerLev14>, .vehicles = &stopOf<PlayerTriggerLev14>,
    .extraButtons = {"car_Race_btn", "steering_btn"}, .boundaryOff = 0,
    .endsGate = &gateOf<PlayerTriggerLev14>, .destroyReleases = true,
    .destroyShowsTruckSet2 = true};
const AttachRow BagsAttach02Lev14::row{
    .hub = &hubOf<GameManagerLev14>, .secondPack = true, .vehicles = &stopOf<PlayerTrigger02Lev14>,
    .extraButtons = {"truck_race_btns", "stering_btn"}, .boundaryOff = 1,
    .endsGate = &gateOf<PlayerTrigger02Lev14>, .destroyReleases = true};
// clang-format on

// --- the mechanism ---

void AttachTrigger::describeRow(TypeBuilder& t, const AttachRow& row) {
  // Static and given the row directly, because fields are described per class, without an instance
  // to read row_ from.
  t.field("ArrowBagPack1", &AttachTrigger::ArrowBagPack1)
      .field("TriggerSet01", &AttachTrigger::TriggerSet01);
  // A null name means the row has no such button; the handle then stays unregistered and
  // onTriggerEnter skips it by the same test.
  if (row.extraButtons[0]) t.field(row.extraButtons[0], &AttachTrigger::extraButtonA);
  if (row.extraButtons[1]) t.field(row.extraButtons[1], &AttachTrigger::extraButtonB);
  // This name must stay equal to the string passed to schedule in onTriggerEnter.
  t.op("BagsDestroy", &AttachTrigger::BagsDestroy);
}

SceneObject* AttachTrigger::vehicle() const {
  return row_.vehicles ? vehicleOf(row_.vehicles) : nullptr;
}

void AttachTrigger::onStart() {
  ops::setActive(ArrowBagPack1, true);
  ops::setActive(TriggerSet01, true);
}

void AttachTrigger::onTriggerEnter(Collider& other) {
  if (other.object().tag() != "Player") return;
  // Looked up on entry rather than stored, since the hub publishes itself only in its own start
  // step. Returning here leaves the box enabled, so a later entry can still attach.
  BagLevelHub* hub = row_.hub();
  if (!hub) {
    logLine(object().name() + ": its level manager has not started; entry ignored");
    return;
  }
  if (row_.stopsFork) stopFork();
  if (row_.secondPack)
    hub->MakeParentFn1();
  else
    hub->MakeParentFn();
  // The row is tested first because a null vehicle passed to setKinematic would be logged as a
  // missing body.
  if (row_.vehicles) ops::setKinematic(vehicle(), true, "Player");
  if (row_.extraButtons[0]) ops::setActive(extraButtonA, true, row_.extraButtons[0]);
  if (row_.extraButtons[1]) ops::setActive(extraButtonB, true, row_.extraButtons[1]);
  // Zero is a real boundary index, so -1 stands for none and the test is >= 0.
  if (row_.boundaryOff >= 0)
    ops::setActive(hub->Boundry, static_cast<size_t>(row_.boundaryOff), false);
  if (row_.showsAllButtons) ops::setAllActive(hub->btns, true);
  ops::setActive(ArrowBagPack1, false);
  logLine("parent");
  schedule("BagsDestroy", kDestroyDelay);
  ops::setColliderEnabled(ops::at(hub->BagsCollider, row_.secondPack ? 1 : 0), false,
                          "BagsCollider");
  // The function returns a reference, so this assignment writes the pick-up stop's own class-wide
  // flag.
  if (row_.endsGate) row_.endsGate() = false;
  // Makes the attach happen once: with the box off, driving in again cannot parent the pack or
  // schedule BagsDestroy a second time.
  bag::switchOwnBoxOff(*this);
}

// Destroys nothing; it ends the attach phase. The hub is fetched again because it may have been
// released during the delay, in which case there is nothing left to restore.
void AttachTrigger::BagsDestroy() {
  BagLevelHub* hub = row_.hub();
  if (!hub) return;
  ops::setActive(hub->MainCamera, true);
  // Every row that sets destroyReleases also names vehicles, so no separate null test is made
  // here.
  if (row_.destroyReleases) ops::setKinematic(vehicle(), false, "Player");
  ops::setAllActive(hub->BagsCam, false);
  ops::setActive(TriggerSet01, false);
  if (row_.destroyDrivingOn) hub->setDriving(true);
  if (row_.destroyBoundaryOff >= 0)
    ops::setActive(hub->Boundry, static_cast<size_t>(row_.destroyBoundaryOff), false);
  if (row_.destroyShowsTruckSet2) ops::setActive(hub->TruckSet2, true);
}

// --- BagsAttach ---

void BagsAttach::describe(TypeBuilder& t) {
  t.field("ArrowBagPack1", &BagsAttach::ArrowBagPack1)
      .op("BagsDetachFn", &BagsAttach::BagsDetachFn);
}

// The flags belong to the class, not the instance, so they are cleared here before a new run of
// the level uses them.
void BagsAttach::onStart() {
  BagsFnBool = false;
  BagsFnBoolUP = false;
  ops::setActive(ArrowBagPack1, true);
}

void BagsAttach::onTriggerEnter(Collider& other) {
  if (other.object().tag() != "Player") return;
  BagLevelHub* hub = hubOf<GameManager00>();
  if (!hub) {
    logLine(object().name() + ": its level manager has not started; entry ignored");
    return;
  }
  // Must come before BagsFnBoolUP is set. With LifUpBool still true, the next onFrame would
  // release first, clear BagsFnBoolUP and then hold the vehicle, leaving no release pending in
  // this class.
  stopFork();
  hub->MakeParentFn();
  // Disarms the fork-lowering gate in GameManager00::onFrame, which would otherwise give driving
  // back once the buttons below are shown.
  GameManager00::BagsBool = false;
  BagsFnBool = true;
  BagsFnBoolUP = true;
  ops::setActive(ArrowBagPack1, false);
  ops::setActive(hub->BagsPlacementTrigger, true);
  ops::setAllActive(hub->Boundry, false);
  ops::setAllActive(hub->btns, true);
  ops::setColliderEnabled(ops::at(hub->BagsCollider, 0), false,
                          ops::nameOf(hub->BagsCollider, "list"));
  bag::switchOwnBoxOff(*this);
}

void BagsAttach::onFrame() {
  BagLevelHub* hub = hubOf<GameManager00>();
  if (!hub) return;
  // The release on the first lift runs before the hold of the same frame.
  if (BagsFnBoolUP && Lifter::LifUpBool) {
    // Independent of the camera delay: if the up button is pressed one second after the hold,
    // driving returns then, while the bag cameras stay until four seconds.
    hub->setDriving(true);
    ops::setKinematic(vehicleOf(&stopOf<PlayerTrigger>), false, "Player");
    BagsFnBoolUP = false;
  }
  // Runs for one frame per entry, as BagsFnBool is cleared at the end; otherwise each frame would
  // hold the vehicle again and schedule another BagsDetachFn.
  if (BagsFnBool) {
    GameManager00::GameManagerBool = false;
    GameManager00::BagsBool = false;
    ops::setKinematic(vehicleOf(&stopOf<PlayerTrigger>), true, "Player");
    // While this flag is true the hub turns the bag cameras on every frame, which would undo the
    // switch back made by BagsDetachFn.
    PlayerTrigger::PlayerTriggerBool = false;
    hub->setDriving(false);
    schedule("BagsDetachFn", kDetachDelay);
    BagsFnBool = false;
  }
}

// Only the cameras change here; the pack stays a child of the fork.
void BagsAttach::BagsDetachFn() {
  if (BagLevelHub* hub = hubOf<GameManager00>()) hub->setBagCameras(false);
}

GW_COMPONENT(BagsAttach);
GW_COMPONENT(BagsAttach1);
GW_COMPONENT(HurdleAttach);
GW_COMPONENT(HurdleAttach1);
GW_COMPONENT(BagsAttachLev8);
GW_COMPONENT(BagsAttach02Lev8);
GW_COMPONENT(BagsAttachLev10);
GW_COMPONENT(BagsAttach02Lev10);
GW_COMPONENT(BagsAttachLev12);
GW_COMPONENT(BagsAttach02Lev12);
GW_COMPONENT(BagsAttachLev14);
GW_COMPONENT(BagsAttach02Lev14);

}  // namespace gw

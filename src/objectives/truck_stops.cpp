/*
 * Parks the lifter beside the truck and hands control on in stages, with one shared mechanism
 * driven by a table row for each trigger. A "Player" entry poses and holds the vehicle, then
 * raises flags that belong to the trigger's class. The per-frame step acts on those flags: it
 * switches the truck cameras and, in gated rows, ties the driving controls to the fork height.
 * Delayed operations, scheduled by name, hide the overlay and free the vehicle. The hub is looked
 * up anew at each use and checked for null.
 */
#include "objectives/truck_stops.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "level/object_ops.h"
#include "objectives/bag_level_hubs.h"
#include "objectives/bag_stations.h"
#include "objectives/pickup_stops.h"
#include "objectives/truck_beds.h"

namespace gw {
namespace {

using bag::ForkGate;
using bag::GateOff;
using bag::Park;
using Release = TruckStopRelease;

// Seconds from showing the overlay to hiding it; rows released by OverlayOff free the vehicle at
// the same moment.
constexpr double kOverlayTime = 1.3;

// Driving comes back once the fork is raised to `height`.
ForkGate raisedTo(double height, GateOff off, double kinematicOffDelay, bool logsOn) {
  // Fields not set here keep the defaults of ForkGate. The delay counts from a frame in which the
  // gate yields a step, not from the entry.
  ForkGate g;
  g.present = true;
  g.lo = height;
  g.off = off;
  g.kinematicOffDelay = kinematicOffDelay;
  g.logsOn = logsOn;
  return g;
}
// Must stay above the rows that copy it: objects in one source file are initialised in order of
// definition, so a row placed earlier could copy a zeroed gate, with `present` still false.
const ForkGate kLev10Gate = raisedTo(0.8915241, GateOff::WithButtons, 1.5, true);

}  // namespace

// clang-format off
const TruckStopRow TruckPlacementTriggerLev04::row{
    .hub = &hubOf<GameManager00>, .vehicles = &stopOf<PlayerTrigger>,
    .park = Park{{138.15f, 0.68f, 84.03f}, {-1.034f, 39.825f, -0.113f}}, .boundary = 1,
    .packCollider = 0, .release = Release::KinematicOff,
    .gate = raisedTo(1.138815, GateOff::Always, 1, true), .drivingWhilePlaced = true,
    .clearsGateOnStart = true};
// The gate is present but the release is None, so KinematicOffFn is still scheduled and leaves the
// vehicle held.
const TruckStopRow TruckPlacementTrigger02Lev04::row{
    .hub = &hubOf<GameManager00>, .vehicles = &stopOf<PlayerTrigger1>,
    .park = Park{{136.26f, 0.68f, 85.81f}, {-0.119f, 38.668f, 0.076f}}, .boundary = 2,
    .packCollider = 1, .release = Release::None,
    .gate = raisedTo(1.138815, GateOff::Always, 1, false), .clearsGateOnStart = true,
    .disablesTruckCollider = true};
// The barest stop: boundary and packCollider stay at -1 and, with no overlay or gate, nothing is
// scheduled. An entry parks and holds the vehicle, switches the truck's mesh collider off and
// requests the cameras. Its own box is left alone, so a later "Player" entry can park the vehicle
// again.
const TruckStopRow TruckPlacementTrigger111::row{
    .hub = &hubOf<GameManagerLev7>, .vehicles = &stopOf<PlayerTrigger>,
    .park = Park{{137.422f, 0.6699901f, 87.25801f}, {0.176f, -321.33f, 0.049f}},
    .overlay = false, .release = Release::None, .disablesTruckCollider = true,
    .keepsOwnCollider = true};
const TruckStopRow TruckPlacementTriggerLev07::row{
    .hub = &hubOf<GameManagerLev7>, .vehicles = &stopOf<PlayerTrigger2>,
    .park = Park{{-23.21f, 0.73f, -10.74f}, {-0.029f, -320.19f, 0.101f}}, .boundary = 2,
    .packCollider = 0, .endsPickupGate = &gateOf<PlayerTrigger2>};
const TruckStopRow TruckPlacementTrigger01::row{
    .hub = &hubOf<GameManagerLev7>, .vehicles = &stopOf<PlayerTrigger2>,
    .park = Park{{-16.4209f, 0.645101f, -16.7799f}, {-0.127f, -318.314f, 0.078f}},
    .boundary = 3, .packCollider = 1};
// The one row without a `park`: its pose comes from the scene object in spwan_p0s, a field
// describeRow registers just for this case.
const TruckStopRow TruckPlacementTriggerLev8::row{
    .hub = &hubOf<GameManagerLev8>, .vehicles = &stopOf<PlayerTriggerLev8>, .boundary = 2,
    .packCollider = 0};
// The station steps wait for onFrame, after the camera switch, so the 1.3 s of overlay count from
// that frame and not from the entry.
const TruckStopRow TruckPlacementTrigger2Lev8::row{
    .hub = &hubOf<GameManagerLev8>, .vehicles = &stopOf<PlayerTrigger02Lev8>,
    .park = Park{{-23, 0.67f, -25.77f}, {-0.122f, -321.89f, 0.072f}}, .boundary = 3,
    .packCollider = 1, .stationStepsInFrame = true};
const TruckStopRow TruckPlacementTriggerLev10::row{
    .hub = &hubOf<GameManagerLev10>, .vehicles = &stopOf<PlayerTriggerLev10>,
    .park = Park{{208.23f, 0.64f, 27.8f}, {-0.123f, -950.34f, 0.077f}}, .boundary = 2,
    .packCollider = 0, .release = Release::KinematicOff, .gate = kLev10Gate,
    .gateNeedsForkObject = true, .drivingWhilePlaced = true, .clearsGateOnStart = true};
const TruckStopRow TruckPlacementTrigger02Lev10::row{
    .hub = &hubOf<GameManagerLev10>, .vehicles = &stopOf<PlayerTrigger02Lev10>,
    .park = Park{{205.75f, 0.64f, 24.82f}, {-0.122f, -590.33f, 0.08f}}, .boundary = 3,
    .packCollider = 1, .release = Release::KinematicOff,
    .releaseVehicles = &stopOf<PlayerTriggerLev10>, .gate = kLev10Gate};
// Designated fields must follow their order in TruckStopRow, and a field left out keeps its
// default. Here that means OverlayOff and no gate: the vehicle is freed 1.3 s after the entry.
const TruckStopRow TruckPlacementTriggerLev12::row{
    .hub = &hubOf<GameManagerLev12>, .vehicles = &stopOf<PlayerTriggerLev12>,
    .park = Park{{-114.31f, 0.8f, -52.53f}, {-0.596f, -765.664f, 0.469f}}, .boundary = 2,
    .packCollider = 0};
const TruckStopRow TruckPlacementTrigger02Lev12::row{
    .hub = &hubOf<GameManagerLev12>, .vehicles = &stopOf<PlayerTrigger02Lev12>,
    .park = Park{{-106.07f, 0.71001f, -42.79f}, {-0.117f, -765.447f, 0.092f}}, .boundary = 3,
    .packCollider = 1};
const TruckStopRow TruckPlacementTriggerLev14::row{
    .hub = &hubOf<GameManagerLev14>, .vehicles = &stopOf<PlayerTriggerLev14>,
    .park = Park{{-110.26f, 0.72f, -47.61f}, {-0.231f, -767.06f, -0.389f}}, .boundary = 2,
    .packCollider = 0};
const TruckStopRow TruckPlacementTrigger02Lev14::row{
    .hub = &hubOf<GameManagerLev14>, .vehicles = &stopOf<PlayerTrigger02Lev14>,
    .park = Park{{-111.18f, 0.63f, -52.08f}, {-1.383f, -497.5f, -0.853f}}, .boundary = 3,
    .packCollider = 1, .releaseVehicles = &stopOf<PlayerTriggerLev14>};
// clang-format on

// --- the mechanism ---

void TruckSideStop::describeRow(TypeBuilder& t, const TruckStopRow& row) {
  // The conditions here must match those used for scheduling: TransparentImageOff goes with
  // `overlay` and KinematicOffFn with `gate.present`. Scheduling either on a wider condition would
  // use a name this row never registered.
  if (row.disablesTruckCollider) t.field("TruckCollider", &TruckSideStop::TruckCollider);
  if (!row.park) t.field("spwan_p0s", &TruckSideStop::spwan_p0s);
  if (row.overlay) t.op("TransparentImageOff", &TruckSideStop::TransparentImageOff);
  if (row.gate.present) t.op("KinematicOffFn", &TruckSideStop::KinematicOffFn);
}

void TruckSideStop::releaseVehicle() const {
  ops::setKinematic(vehicleOf(row_.releaseVehicles ? row_.releaseVehicles : row_.vehicles), false,
                    "Player");
}

void TruckSideStop::onStart() {
  // The flags are static, one set per class, so they can outlive this object; a request left
  // raised would switch the cameras in the first frame.
  cameraRequest() = false;
  if (row_.clearsGateOnStart) gateFlag() = false;
}

void TruckSideStop::stationSteps(BagLevelHub& hub) {
  // The sign is tested before the cast, since -1 ("no boundary") would turn into a huge index.
  if (row_.boundary >= 0) ops::setActive(hub.Boundry, static_cast<size_t>(row_.boundary), true);
  // Without the overlay its hiding is not scheduled either, so a row that releases by OverlayOff
  // needs `overlay` true.
  if (!row_.overlay) return;
  ops::setActive(hub.TransparentImage, true);
  schedule("TransparentImageOff", kOverlayTime);
}

void TruckSideStop::onTriggerEnter(Collider& other) {
  if (other.object().tag() != "Player") return;
  BagLevelHub* hub = row_.hub();
  // Checked before anything changes: the vehicle is not moved and the box stays on, so a later
  // entry can try again.
  if (!hub) {
    logLine(object().name() + ": its level manager has not started; entry ignored");
    return;
  }
  SceneObject* v = vehicleOf(row_.vehicles);
  Pose park = row_.park ? row_.park->pose() : Pose{};
  if (!row_.park) {
    if (SceneObject* s = spwan_p0s.get())
      park = Pose{s->position(), s->rotation()};
    else
      logLine(object().name() + ": no spwan_p0s for the parking pose");
  }
  ops::placeAt(v, park, "Player");
  ops::setKinematic(v, true, "Player");
  if (row_.endsPickupGate) row_.endsPickupGate() = false;
  if (!row_.stationStepsInFrame) stationSteps(*hub);
  if (row_.packCollider >= 0)
    ops::setColliderEnabled(ops::at(hub->BagsCollider, row_.packCollider), true,
                            ops::nameOf(hub->BagsCollider, "list"));
  if (row_.disablesTruckCollider) {
    SceneObject* truck = TruckCollider.get();
    if (auto* mesh = truck ? truck->getComponent<MeshCollider>() : nullptr)
      mesh->setEnabled(false);
    else
      logLine(object().name() + ": TruckCollider has no mesh collider to switch off");
  }
  // Left as a request: onFrame makes the switch and lowers the flag, so one entry switches the
  // cameras once.
  cameraRequest() = true;
  if (row_.gate.present) gateFlag() = true;
  if (!row_.keepsOwnCollider) bag::switchOwnBoxOff(*this);
}

void TruckSideStop::onFrame() {
  BagLevelHub* hub = row_.hub();
  if (!hub) return;
  if (cameraRequest()) {
    hub->setTruckCameras(true);
    cameraRequest() = false;
    logLine("BagsPT1");
    if (row_.stationStepsInFrame) stationSteps(*hub);
  }
  // This step does not lower the gate flag, so the gate is evaluated in each frame while the flag
  // is up. If the fork height is unavailable, the next frame tries again. For a Lev10 row, an On
  // step gives driving back and schedules the release 1.5 s later.
  if (gateFlag() && (!row_.gateNeedsForkObject || bag::forkObjectActive())) {
    if (std::optional<float> fork = bag::forkHeight()) {
      const bag::GateStep step = bag::evaluate(row_.gate, hub->liftButtonsShown(), *fork);
      if (step != bag::GateStep::None) {
        const bool on = step == bag::GateStep::On;
        hub->setDriving(on);
        schedule("KinematicOffFn", row_.gate.kinematicOffDelay);
        if (on && row_.gate.logsOn) logLine("rigid fales");
      }
    }
  }
  // Last, so that it wins over the gate in the same frame.
  if (row_.drivingWhilePlaced && TruckPlacementTriggerBaseLev10::ButtonCheckBool)
    hub->setDriving(true);
}

void TruckSideStop::TransparentImageOff() {
  if (BagLevelHub* hub = row_.hub()) ops::setActive(hub->TransparentImage, false);
  // Kept outside the hub check, so the vehicle is freed even when there is no hub left to hide the
  // overlay through.
  if (row_.release == Release::OverlayOff) releaseVehicle();
}

void TruckSideStop::KinematicOffFn() {
  if (row_.release == Release::KinematicOff) releaseVehicle();
}

GW_COMPONENT(TruckPlacementTriggerLev04);
GW_COMPONENT(TruckPlacementTrigger02Lev04);
GW_COMPONENT(TruckPlacementTrigger111);
GW_COMPONENT(TruckPlacementTriggerLev07);
GW_COMPONENT(TruckPlacementTrigger01);
GW_COMPONENT(TruckPlacementTriggerLev8);
GW_COMPONENT(TruckPlacementTrigger2Lev8);
GW_COMPONENT(TruckPlacementTriggerLev10);
GW_COMPONENT(TruckPlacementTrigger02Lev10);
GW_COMPONENT(TruckPlacementTriggerLev12);
GW_COMPONENT(TruckPlacementTrigger02Lev12);
GW_COMPONENT(TruckPlacementTriggerLev14);
GW_COMPONENT(TruckPlacementTrigger02Lev14);

}  // namespace gw

/*
 * Parks the lifter at a bag pack, holds it there and hands driving back by the height of the fork.
 * The classes share the mechanism in PickupStop and differ by a constant row and a few overrides.
 * onStart clears the class's flags and publishes the stop; onTriggerEnter moves the vehicle,
 * changes the scene and raises the flags; onFrame carries out the one-time request and steps the
 * gate. The gate, a delay, the end of the overlay or an override then frees the vehicle. Truck
 * beds find the vehicle through the published stop, so it must have started by then.
 */
#include "objectives/pickup_stops.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "level/object_ops.h"
#include "objectives/bag_level_hubs.h"

namespace gw {
namespace {

using bag::ForkGate;
using bag::GateOff;
using bag::kNoLimit;
using bag::Park;

constexpr double kOverlayTime = 1.3;

// The gates, one per kind of stop.
ForkGate lowFork(GateOff off, double kinematicOffDelay, bool releaseAtOnce, bool logsOn) {
  // Sets only the upper limit; raisedFork starts from this gate, overwrites hi and adds lo.
  ForkGate g;
  g.present = true;
  g.hi = -0.1;
  g.off = off;
  g.kinematicOffDelay = kinematicOffDelay;
  g.releaseAtOnce = releaseAtOnce;
  g.logsOn = logsOn;
  return g;
}
// On at or below -0.1, off from -0.0579379 up, compared in double; the band between keeps.
ForkGate lowForkWithDeadBand(double kinematicOffDelay) {
  ForkGate g = lowFork(GateOff::WithButtons, kinematicOffDelay, false, true);
  g.offFrom = -0.0579379;
  g.widened = true;
  return g;
}
ForkGate raisedFork(double lo, double hi, GateOff off, double kinematicOffDelay, bool releaseAtOnce,
                    bool logsOn) {
  ForkGate g = lowFork(off, kinematicOffDelay, releaseAtOnce, logsOn);
  g.lo = lo;
  g.hi = hi;
  return g;
}
// The rows below copy these gates while they are built, and objects in one file are built in order
// of definition, so the gates must stay first.
const ForkGate kLev8Gate = raisedFork(0.8, 1.0, GateOff::WithButtons, 1, false, false);
const ForkGate kLev12Gate = raisedFork(0.7410468, 1.021, GateOff::Always, 0, true, true);
const Park kFirstBagLevelStop{{118.86f, 0.6670535f, 81.61f}, {0.355f, -143.65f, -0.455f}};

}  // namespace

// clang-format off
const PickupRow PlayerTrigger::row{
    .hub = &hubOf<GameManager00>, .park = kFirstBagLevelStop, .boundary = 0,
    .kinematicFirst = true, .bagCameras = false, .request = PickupRequest::None};
// Parks at the same place as PlayerTrigger, but with a gate of its own. The buttons already come
// on at entry, so the request only has to take driving away.
const PickupRow PlayerTrigger1::row{
    .hub = &hubOf<GameManager00>, .park = kFirstBagLevelStop, .boundary = 0,
    .kinematicFirst = true, .showsButtonsOnEntry = true, .request = PickupRequest::DrivingOnly,
    .gate = lowFork(GateOff::Never, 0, true, false)};
const PickupRow PlayerTrigger2::row{
    .hub = &hubOf<GameManagerLev7>,
    .park = Park{{-32.2728f, 0.689965f, -27.7057f}, {-0.118f, -50.704f, 0.079f}}, .boundary = 0,
    .gate = lowFork(GateOff::Never, 0, true, true)};
const PickupRow PlayerTrigger002::row{
    .hub = &hubOf<GameManagerLev7>,
    .park = Park{{-34.6408f, 0.620049f, -36.3058f}, {-0.184f, -229.46f, 0.149f}}, .boundary = 1,
    .showsTruckSet3 = true, .gate = lowFork(GateOff::Always, 1, false, false)};
const PickupRow PlayerTriggerLev8::row{
    .hub = &hubOf<GameManagerLev8>,
    .park = Park{{-45.39f, 0.73f, -36.73f}, {-1.191f, -501.453f, 0.26f}}, .boundary = 0,
    .gate = kLev8Gate};
// The gate frees nothing here, neither at once nor after a delay. This stop lets the vehicle go
// when the overlay ends, 1.3 seconds after entry.
const PickupRow PlayerTrigger02Lev8::row{
    .hub = &hubOf<GameManagerLev8>, .spawnField = "spawn_Pos", .boundary = 1,
    .kinematicFirst = true, .showsTruckSet3 = true, .overlayOffReleases = true,
    .gate = raisedFork(0.8, 1.0, GateOff::WithButtons, 0, false, false)};
const PickupRow PlayerTriggerLev10::row{
    .hub = &hubOf<GameManagerLev10>,
    .park = Park{{189.16f, 0.64f, 52.22f}, {-0.122f, -410.26f, 0.161f}}, .boundary = 0,
    .gate = lowForkWithDeadBand(1)};
const PickupRow PlayerTrigger02Lev10::row{
    .hub = &hubOf<GameManagerLev10>, .spawnField = "spawn_Pos", .boundary = 1,
    .showsTruckSet3 = true, .gate = lowForkWithDeadBand(1.5)};
const PickupRow PlayerTriggerLev12::row{
    .hub = &hubOf<GameManagerLev12>,
    .park = Park{{-90.4f, 0.7422892f, -69.01f}, {-0.931f, -947.39f, -1.49f}}, .boundary = 0,
    .overlayOffReleases = true, .gate = kLev12Gate};
const PickupRow PlayerTrigger02Lev12::row{
    .hub = &hubOf<GameManagerLev12>,
    .park = Park{{-92.66f, 0.8664238f, -71.47f}, {-0.931f, -587.39f, -1.49f}}, .boundary = 1,
    .showsTruckSet3 = true, .overlayOffReleases = true, .gate = kLev12Gate};
// The field is spelled spawn_pos here and spawn_Pos in the other rows that name one. It is
// registered under that exact string, so keep each spelling.
const PickupRow PlayerTriggerLev14::row{
    .hub = &hubOf<GameManagerLev14>, .spawnField = "spawn_pos", .boundary = 0,
    .overlayOffReleases = true, .gate = kLev12Gate};
const PickupRow PlayerTrigger02Lev14::row{
    .hub = &hubOf<GameManagerLev14>,
    .park = Park{{-93.87f, 0.78f, -64.28f}, {-1.043f, -589.68f, 1.757f}}, .boundary = 1,
    .showsTruckSet3 = true, .overlayOffReleases = true, .gate = kLev12Gate};
// clang-format on

// --- the mechanism ---

void PickupStop::describeRow(TypeBuilder& t, const PickupRow& row) {
  t.field("Player", &PickupStop::Player);
  if (row.spawnField) t.field(row.spawnField, &PickupStop::spawn);
  t.op("TransparentImageOff", &PickupStop::TransparentImageOff)
      .op("KinematicOffFn", &PickupStop::KinematicOffFn);
}

SceneObject* PickupStop::vehicle() const { return bag::vehicleIn(Player); }

// Takes the lookup function and not the stop itself, so a constant row can name a stop that has
// not started yet; the stop is resolved at the moment of the call.
SceneObject* vehicleOf(PickupStop* (*stop)()) {
  PickupStop* s = stop();
  if (!s) {
    logLine("bag station: the pick-up stop that lists the vehicles has not started; skipped");
    return nullptr;
  }
  return s->vehicle();
}

void PickupStop::release() const { ops::setKinematic(vehicle(), false, "Player"); }

// The flags are static members, so they can outlive a stop object. Clearing them keeps an old gate
// from running before anyone has driven in.
void PickupStop::onStart() {
  gateFlag() = false;
  requestFlag() = false;
  publish();
}

void PickupStop::onDestroy() { unpublish(); }

void PickupStop::onTriggerEnter(Collider& other) {
  if (other.object().tag() != "Player") return;
  BagLevelHub* hub = row_.hub();
  if (!hub) {
    logLine(object().name() + ": its level manager has not started; entry ignored");
    return;
  }
  beforeEntry(*hub);
  SceneObject* v = vehicle();
  Pose park = row_.park ? row_.park->pose() : Pose{};
  // Without a fixed pose in the row, the spawn transform is read at the moment of entry, so moving
  // it in the scene moves the parking place.
  if (!row_.park) {
    if (SceneObject* s = spawn.get())
      park = Pose{s->position(), s->rotation()};
    else
      logLine(object().name() + ": no spawn transform for the parking pose");
  }
  if (row_.kinematicFirst) ops::setKinematic(v, true, "Player");
  ops::placeAt(v, park, "Player");
  if (!row_.kinematicFirst) ops::setKinematic(v, true, "Player");
  if (row_.bagCameras) ops::setAllActive(hub->BagsCam, true);
  ops::setActive(hub->Boundry, static_cast<size_t>(row_.boundary), true);
  ops::setActive(hub->TransparentImage, true);
  schedule("TransparentImageOff", kOverlayTime);
  if (row_.bagCameras) ops::setActive(hub->MainCamera, false);
  if (row_.showsTruckSet3) ops::setActive(hub->TruckSet3, true);
  if (row_.showsButtonsOnEntry) ops::setAllActive(hub->btns, true);
  entryExtras(*hub);
  // Only flags are raised here; onFrame does the work, the request before the gate.
  if (row_.request != PickupRequest::None) requestFlag() = true;
  if (row_.gate.present) gateFlag() = true;
  bag::switchOwnBoxOff(*this);
}

void PickupStop::onFrame() {
  if (!frameRuns()) return;
  BagLevelHub* hub = row_.hub();
  if (!hub) return;
  // Must come before the gate: driving goes off and, for a full request, the buttons come on
  // first. The gate then sees the buttons as shown and can still give driving back in this same
  // frame.
  if (requestFlag()) {
    hub->setDriving(false);
    if (row_.request == PickupRequest::Full) {
      logLine("btnsAnimashow");
      ops::setAllActive(hub->btns, true);
    }
    requestFlag() = false;
  }
  if (gateFlag()) {
    // Without a fork height the gate does nothing this frame and its flag stays up.
    if (std::optional<float> fork = bag::forkHeight()) {
      const bag::ForkGate& g = row_.gate;
      const bag::GateStep step = bag::evaluate(g, hub->liftButtonsShown(), *fork);
      if (step != bag::GateStep::None) {
        const bool on = step == bag::GateStep::On;
        hub->setDriving(on);
        if (on && g.releaseAtOnce) release();
        // The delayed release follows on and off steps alike, whereas releaseAtOnce and the log
        // need an on step.
        if (g.kinematicOffDelay > 0) schedule("KinematicOffFn", g.kinematicOffDelay);
        if (on && g.logsOn) logLine("rigid fales");
      }
    }
  }
  frameExtras(*hub);
}

void PickupStop::TransparentImageOff() {
  if (BagLevelHub* hub = row_.hub()) ops::setActive(hub->TransparentImage, false);
  if (row_.overlayOffReleases) release();
}

void PickupStop::KinematicOffFn() { release(); }

// --- members that differ ---

void PlayerTrigger::describe(TypeBuilder& t) {
  describeRow(t, row);
  t.field("cam_side", &PlayerTrigger::cam_side)
      .field("vehicle_Camera", &PlayerTrigger::vehicle_Camera);
}
void PlayerTrigger::onStart() {
  PlayerTriggerBool = false;
  // The base step must run too: it publishes the stop through which three of the truck beds look
  // up their vehicle.
  PickupStop::onStart();
}
void PlayerTrigger::beforeEntry(BagLevelHub&) { logLine("Player Triggered"); }
void PlayerTrigger::entryExtras(BagLevelHub& hub) {
  for (size_t i = 0; i < hub.btns.size(); ++i) {
    logLine("Button are Not Enabled:" + std::to_string(i));
    ops::setActive(hub.btns, i, true);
  }
  ops::setActive(cam_side, true);
  ops::setActive(vehicle_Camera, false);
  PlayerTriggerBool = true;
  // This row has no request, so the driving controls go off right here and not in the frame step.
  hub.setDriving(false);
}
void PlayerTrigger::frameExtras(BagLevelHub&) {
  // The hub's gate frees the vehicle: every frame it reports the fork lowered.
  if (!GameManager00::GameManagerBool) return;
  release();
  bag::switchOwnBoxOff(*this);
}

void PlayerTrigger1::beforeEntry(BagLevelHub&) {
  // Arms the hub's gate again for the second pack.
  GameManager00::BagsBool = true;
}

void PlayerTriggerLev8::describe(TypeBuilder& t) {
  describeRow(t, row);
  t.field("_gameManagerLvl8", &PlayerTriggerLev8::_gameManagerLvl8);
}
// While this is false, onFrame returns before it looks at the flags, so a request raised meanwhile
// waits until the manager object is active.
bool PlayerTriggerLev8::frameRuns() const { return ops::isActive(_gameManagerLvl8); }

GW_COMPONENT(PlayerTrigger);
GW_COMPONENT(PlayerTrigger1);
GW_COMPONENT(PlayerTrigger2);
GW_COMPONENT(PlayerTrigger002);
GW_COMPONENT(PlayerTriggerLev8);
GW_COMPONENT(PlayerTrigger02Lev8);
GW_COMPONENT(PlayerTriggerLev10);
GW_COMPONENT(PlayerTrigger02Lev10);
GW_COMPONENT(PlayerTriggerLev12);
GW_COMPONENT(PlayerTrigger02Lev12);
GW_COMPONENT(PlayerTriggerLev14);
GW_COMPONENT(PlayerTrigger02Lev14);

}  // namespace gw

/*
 * Advances texture offsets frame by frame and puts that scrolling behind a delayed switch. Offset
 * takes its starting offset from the material once, then moves it while store::Check_Race holds 1
 * or 2. TrackDrive sets the body's drag immediately and schedules a named op that enables or
 * disables the Offset components its subclass lists. TrackDrive itself does not write the flag.
 */
#include "vehicles/track_scroll.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/material.h"
#include "engine/media/mesh_renderer.h"
#include "engine/physics/rigid_body.h"
#include "store/keys.h"

namespace gw {

void Offset::describe(TypeBuilder& t) {
  t.field("maxSpeed", &Offset::maxSpeed)
      .field("increaseRate", &Offset::increaseRate)
      .field("decreaseRate", &Offset::decreaseRate);
}

void Offset::onStart() {
  MeshRenderer* r = getComponent<MeshRenderer>();
  if (!r) {
    logError("Offset on '" + object().path() + "': no renderer to scroll");
    return;
  }
  renderer_ = r->refAs<MeshRenderer>();
  Vec2 start = r->material().textureOffset(Material::kMainTexture);
  x_ = start.x;
  y_ = start.y;
}

void Offset::apply(Vec2 offset) {
  if (MeshRenderer* r = renderer_.get()) r->material().setTextureOffset(offset);
}

void Offset::onFrame() {
  const float dt = static_cast<float>(engine().deltaTime());
  switch (store::Check_Race.get()) {
    case 1: {
      float next = x_ + increaseRate * dt;
      // Restarts at 0 and drops the overshoot: with maxSpeed 2, a step from 1.99 to 2.01 stores 0,
      // not 0.01.
      x_ = next >= maxSpeed ? 0 : next;
      apply({x_, y_});
      break;
    }
    case 2:
      x_ -= decreaseRate * dt;
      // Reaching 0 or less jumps to maxSpeed, so with a positive maxSpeed the stored x stays above
      // 0 and only the applied offset is negative.
      if (x_ <= 0) x_ = maxSpeed;
      apply({-x_, -y_});
      break;
    default:
      break;
  }
}

void TrackDrive::describeOps(TypeBuilder& t) {
  // The two Invoke names must stay equal to the strings passed to schedule below.
  t.op("WheelsRotationOnFn", &TrackDrive::WheelsRotationOnFn)
      .op("WheelsRotationOffFn", &TrackDrive::WheelsRotationOffFn)
      .op("WheelsRotationOnFnInvoke", &TrackDrive::setScrolling, true)
      .op("WheelsRotationOffFnInvoke", &TrackDrive::setScrolling, false);
}

void TrackDrive::onStart() { setScrolling(false); }

void TrackDrive::WheelsRotationOnFn() {
  setDrag(kDriveDrag);
  // Not cancelled: a press and a release within the delay both switch, in call order.
  schedule("WheelsRotationOnFnInvoke", switchDelay());
}

void TrackDrive::WheelsRotationOffFn() {
  setDrag(kRestDrag);
  schedule("WheelsRotationOffFnInvoke", switchDelay());
}

void TrackDrive::setDrag(float drag) {
  if (RigidBody* b = getComponent<RigidBody>())
    b->setDrag(drag);
  else
    logLine(type().name + " on '" + object().path() + "': no rigid body; drag unchanged");
}

void TrackDrive::setScrolling(bool on) {
  // An empty reference or an object without an Offset is logged and the loop goes on, so one unset
  // track does not keep the other from switching.
  for (const ObjectRef& o : scrollers()) {
    Offset* s = o ? o->getComponent<Offset>() : nullptr;
    if (s)
      s->setEnabled(on);
    else
      logLine(type().name + " on '" + object().path() + "': a track has no Offset; skipped");
  }
}

void Excavator::describe(TypeBuilder& t) {
  t.field("ExcavatorTrack1", &Excavator::ExcavatorTrack1)
      .field("ExcavatorTrack2", &Excavator::ExcavatorTrack2);
  describeOps(t);
}

void Buildozer::describe(TypeBuilder& t) {
  t.field("BuildozerWheel", &Buildozer::BuildozerWheel);
  describeOps(t);
}

GW_COMPONENT(Offset);
GW_COMPONENT(Excavator);
GW_COMPONENT(Buildozer);

}  // namespace gw

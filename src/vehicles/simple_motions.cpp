/*
 * Small independent components that write their object's pose directly: two set the world position
 * once at start, the others turn or move it each frame.
 */
#include "vehicles/simple_motions.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "platform/car_camera.h"

namespace gw {

void WheelRotation::describe(TypeBuilder& t) { t.field("turnSpeed", &WheelRotation::turnSpeed); }

void WheelRotation::onFrame() {
  const float deg = turnSpeed * static_cast<float>(engine().deltaTime());
  // Multiplying on the right turns the wheel about its own X axis, whatever its pose: 90 degrees
  // per second over 0.02 seconds adds 1.8 degrees.
  object().setLocalRotation(object().localRotation() * Quat::axisAngle({1, 0, 0}, deg));
}

void WheelPosition_Reset::onStart() { object().setPosition({1.138f, 0, 0}); }

void changeposition::onStart() {
  Vec3 p = object().position();
  object().setPosition({-0.85f, p.y, p.z});
}

void LookAt::describe(TypeBuilder& t) { t.field("Player", &LookAt::Player); }

void LookAt::onFrame() {
  // Without a target the rotation is left as it is.
  if (SceneObject* target = Player.get())
    object().setRotation(lookRotation(target->position() - object().position()));
}

void Playermove::onFrame() {
  SceneObject& o = object();
  o.setPosition(o.position() + o.rotation().forward() * (kSpeed * float(engine().deltaTime())));
}

GW_COMPONENT(WheelRotation);
GW_COMPONENT(WheelPosition_Reset);
GW_COMPONENT(changeposition);
GW_COMPONENT(LookAt);
GW_COMPONENT(Playermove);

}  // namespace gw

/*
 * Reacts to collisions in two ways: hits on "Walls" drain a health value until a fail panel shows,
 * and contact with an object tagged "BagsPlaced" or "Player" sets the top speed of the listed
 * vehicles to 0. AllTriggerCodeF is only registered here.
 */
#include "objectives/hazards.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "level/object_ops.h"
#include "objectives/finish_trigger.h"
#include "platform/car_controller.h"

namespace gw {

namespace {
constexpr int kWallDamage = 50;
}

void PlayerHealth::describe(TypeBuilder& t) {
  t.field("PlayerSlider", &PlayerHealth::PlayerSlider)
      .field("CurrentHealth", &PlayerHealth::CurrentHealth)
      .field("FailPanel", &PlayerHealth::FailPanel);
}

void PlayerHealth::onStart() {
  fail = false;
  ops::setActive(FailPanel, false);
}

void PlayerHealth::onCollision(Collision& c) {
  if (!c.other || !c.other->object().compareTag("Walls")) return;
  CurrentHealth -= kWallDamage;
  logLine("Decrease 100%");
  if (Slider* bar = PlayerSlider.get())
    bar->setValue(static_cast<float>(CurrentHealth));
  else
    logLine("PlayerSlider: no health bar; skipped");
  // Health may fall below 0 on further hits, but fail lets the panel open once. From 100, the
  // first hit leaves 50 and returns; the second reaches 0 and opens it.
  if (CurrentHealth > 0 || fail) return;
  fail = true;
  ops::setActive(FailPanel, true);
  // Before any finish point has started there are no mode objects to hide.
  if (Trigger* finish = Trigger::instance.get().get())
    ops::setAllActive(finish->ModesObjects, false);
}

void WallHit::describe(TypeBuilder& t) { t.field("AllPlayers", &WallHit::AllPlayers); }

void WallHit::onCollision(Collision& c) {
  if (!c.other) return;
  const SceneObject& o = c.other->object();
  if (!o.compareTag("BagsPlaced") && !o.compareTag("Player")) return;
  logLine("hitttt");
  for (size_t i = 0; i < AllPlayers.size(); ++i) {
    SceneObject* v = ops::at(AllPlayers, static_cast<int>(i));
    if (!v) continue;
    // Every listed vehicle with a controller is stopped, not just the one involved in the hit;
    // nothing here gives the speed back.
    if (auto* car = v->getComponentInChildren<CarController>())
      car->maxSpeed = 0;
    else
      logLine("AllPlayers: no car controller on " + v->name() + "; skipped");
  }
}

GW_COMPONENT(PlayerHealth);
GW_COMPONENT(WallHit);
GW_COMPONENT(AllTriggerCodeF);

}  // namespace gw

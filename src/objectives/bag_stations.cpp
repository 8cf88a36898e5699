/*
 * Decides what a fork-height gate should do and gives the stations shared access to the fork, the
 * selected vehicle and their own box. evaluate only computes a step from the values passed in; the
 * caller applies it.
 */
#include "objectives/bag_stations.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "level/object_ops.h"
#include "objectives/objective_ops.h"
#include "vehicles/joint_controllers.h"

namespace gw::bag {
namespace {

bool atMost(float fork, double limit, bool widened) {
  return widened ? static_cast<double>(fork) <= limit : fork <= static_cast<float>(limit);
}
bool atLeast(float fork, double limit, bool widened) {
  return widened ? static_cast<double>(fork) >= limit : fork >= static_cast<float>(limit);
}

}  // namespace

GateStep evaluate(const ForkGate& g, bool buttonsShown, float fork) {
  if (!g.present) return GateStep::None;
  const bool inBand = atLeast(fork, g.lo, g.widened) && atMost(fork, g.hi, g.widened);
  // With a band of 0.2 to 0.5 and a fork at 0.3, shown buttons give On; hidden ones go on to the
  // off rule.
  if (buttonsShown && inBand) return GateStep::On;
  switch (g.off) {
    case GateOff::Never:
      return GateStep::None;
    case GateOff::WithButtons:
      if (!buttonsShown) return GateStep::None;
      break;
    case GateOff::Always:
      break;
  }
  // An off threshold limits Off to heights at or above it: with offFrom 0.5, a fork at 0.6 gives
  // Off and one at 0.1 gives None.
  if (g.offFrom && !atLeast(fork, *g.offFrom, g.widened)) return GateStep::None;
  return GateStep::Off;
}

void switchOwnBoxOff(Component& station) {
  if (auto* box = station.getComponent<BoxCollider>())
    box->setEnabled(false);
  else
    logLine(station.object().name() + ": no box collider of its own to switch off");
}

SceneObject* vehicleIn(const ObjectRefs& list) {
  return ops::at(list, objective_ops::vehicleIndex());
}

std::optional<float> forkHeight() {
  Lifter* lifter = Lifter::instance.get().get();
  SceneObject* fork = lifter ? lifter->LifterObj.get() : nullptr;
  if (!fork) {
    logLine("fork gate: no lifter fork in the level; gate skipped");
    return std::nullopt;
  }
  // Height is relative to the fork's parent, so driving over uneven ground does not change it by
  // itself.
  return fork->localPosition().y;
}

bool forkObjectActive() {
  Lifter* lifter = Lifter::instance.get().get();
  return lifter && ops::isActive(lifter->LifterObj);
}

}  // namespace gw::bag

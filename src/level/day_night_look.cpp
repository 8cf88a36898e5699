/*
 * Applies the stored day or night choice to a gameplay scene. The choice is read once at start,
 * where lamps, sky and sun are set; a later change in the store has no effect on a running scene.
 * By night each frame then compares the rig's parent with the machine last fitted, and moves one
 * shared pair of headlights when it differs.
 */
#include "level/day_night_look.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "store/keys.h"

namespace gw {
namespace {

void checkLook(const DayNightLook& l) {
  // The comparisons are negated so that NaN fails too; a plain "less than 0" test would let it
  // through.
  if (!(l.moonIntensity >= 0)) throw FieldError("moonIntensity must not be negative");
  if (!(l.headlightIntensity >= 0)) throw FieldError("headlightIntensity must not be negative");
  if (!(l.headlightRange > 0)) throw FieldError("headlightRange must be more than 0 metres");
  if (!(l.headlightAngle > 0 && l.headlightAngle < 180))
    throw FieldError("headlightAngle must be between 0 and 180 degrees");
}

// The front corners of a machine, from its body's box: where headlights sit.
struct Front {
  float halfWidth = 0.8f, height = 1.2f, ahead = 2.0f;
};
// A box 2.5 wide, 2 high and 6 long, centred at height 1, gives half width 1.0, height 1.3 and
// ahead 3. The lower limits keep lamps apart and off the ground on small boxes; without a box the
// defaults stand.
Front frontOf(const SceneObject& machine) {
  Front f;
  if (const auto* box = machine.getComponent<BoxCollider>()) {
    const Vec3 size = box->size.get(), centre = box->center.get();
    f.halfWidth = std::max(0.3f, size.x * 0.5f - 0.25f);
    f.height = std::max(0.5f, centre.y + size.y * 0.15f);
    f.ahead = centre.z + size.z * 0.5f;
  }
  return f;
}

}  // namespace

void DayNightLook::describe(TypeBuilder& t) {
  t.field("sun", &DayNightLook::sun)
      .field("cameras", &DayNightLook::cameras)
      .field("rig", &DayNightLook::rig)
      .field("lamps", &DayNightLook::lamps)
      .field("nightSky", &DayNightLook::nightSky)
      .field("moonColor", &DayNightLook::moonColor)
      .field("moonIntensity", &DayNightLook::moonIntensity)
      .field("nightAmbient", &DayNightLook::nightAmbient)
      .field("headlightIntensity", &DayNightLook::headlightIntensity)
      .field("headlightRange", &DayNightLook::headlightRange)
      .field("headlightAngle", &DayNightLook::headlightAngle)
      .validate(&checkLook);
}

void DayNightLook::onStart() {
  night_ = store::DayOrNight.get(0) == 1;
  // Lamps are set in both cases, so one left active in the scene goes off by day. Cameras and sun
  // are touched only by night.
  for (const ObjectRef& lamp : lamps)
    if (SceneObject* o = lamp.get()) o->setActive(night_);
  if (!night_) return;
  for (const ObjectRef& c : cameras)
    if (Camera* cam = c ? c->getComponent<Camera>() : nullptr) cam->clearColor = nightSky;
  if (Light* l = sun ? sun->getComponent<Light>() : nullptr) {
    l->color = moonColor;
    l->intensity = moonIntensity;
    l->ambient = nightAmbient;
  } else {
    logLine("DayNightLook: no sun to dim; the night keeps the day's light");
  }
}

void DayNightLook::onFrame() {
  if (!night_ || !rig) return;
  SceneObject* machine = rig->parent();
  // With no parent the headlights stay where they were last attached.
  if (machine && machine != machine_.get()) attachHeadlights(*machine);
}

void DayNightLook::attachHeadlights(SceneObject& machine) {
  machine_ = machine.ref();
  const Front f = frontOf(machine);
  SceneObject* pair = headlights_.get();
  // The pair is built once and reused, so intensity, range and angle are read only at that moment;
  // later changes to those fields do not reach it.
  if (!pair) {
    pair = engine().createObject("Headlights");
    for (float side : {-1.0f, 1.0f}) {
      SceneObject* lamp = engine().createObject(side < 0 ? "HeadlightL" : "HeadlightR", pair);
      // Aimed a little down, so the beams light the ground ahead.
      lamp->setLocalRotation(Quat::euler(8, 0, 0));
      Light* l = lamp->addComponent<Light>();
      l->kind = "spot";
      l->color = {1, 0.95f, 0.82f, 1};
      l->intensity = headlightIntensity;
      l->range = headlightRange;
      l->spotAngle = headlightAngle;
      auto* lens = lamp->addComponent<MeshRenderer>();
      lens->size = {0.32f, 0.2f, 0.06f};
      Material glass;
      glass.name = "Lens";
      glass.color = {1, 0.97f, 0.85f, 1};
      glass.texture = "glow";
      lens->setMaterials({glass});
    }
    headlights_ = pair->ref();
  }
  pair->setParent(&machine, false);
  pair->setLocalPosition({0, f.height, f.ahead});
  pair->setLocalRotation({});
  // The pair's origin is the middle of the machine's front, so each lamp needs only a sideways
  // offset. The side is told by name, which must match the names given at creation.
  for (SceneObject* lamp : pair->children())
    lamp->setLocalPosition({lamp->name() == "HeadlightL" ? -f.halfWidth : f.halfWidth, 0, 0});
}

GW_COMPONENT(DayNightLook);

}  // namespace gw

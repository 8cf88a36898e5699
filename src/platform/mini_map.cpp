#include "platform/mini_map.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"
#include "engine/ui/ui_rect.h"

namespace gw {
namespace {
void check(const MiniMap& m) {
  if (!m.targetIndexKey.empty() && m.targets.empty())
    throw FieldError("targets: targetIndexKey is set but the list is empty");
  if (!m.worldTargetIndexKey.empty() && m.worldTargets.empty())
    throw FieldError("worldTargets: worldTargetIndexKey is set but the list is empty");
  if (!m.worldCentreIndexKey.empty() && m.worldCentres.empty())
    throw FieldError("worldCentres: worldCentreIndexKey is set but the list is empty");
  if (!(m.worldSpan > 0)) throw FieldError("worldSpan: must be above 0");
  if (m.mapSize.x < 0 || m.mapSize.y < 0) throw FieldError("mapSize: must not be negative");
}

// The entry the stored selection names; a bad index leaves the target unchanged, with a line.
void pick(const std::vector<ObjectRef>& list, const std::string& key, ObjectRef& out,
          const char* what) {
  if (key.empty()) return;
  int i = prefs().getInt(key);
  if (i < 0 || static_cast<size_t>(i) >= list.size() || !list[i]) {
    logLine(std::string("MiniMap: no ") + what + " for " + key + " = " + std::to_string(i));
    return;
  }
  out = list[i];
}
}  // namespace

void MiniMap::describe(TypeBuilder& t) {
  t.field("target", &MiniMap::target)
      .field("height", &MiniMap::height)
      .field("rotateWithTarget", &MiniMap::rotateWithTarget)
      .field("fixedRotation", &MiniMap::fixedRotation)
      .field("worldTarget", &MiniMap::worldTarget)
      .field("marker", &MiniMap::marker)
      .field("markerHeight", &MiniMap::markerHeight)
      .field("targets", &MiniMap::targets)
      .field("targetIndexKey", &MiniMap::targetIndexKey)
      .field("worldTargets", &MiniMap::worldTargets)
      .field("worldTargetIndexKey", &MiniMap::worldTargetIndexKey)
      .field("dot", &MiniMap::dot)
      .field("mapSize", &MiniMap::mapSize)
      .field("worldSpan", &MiniMap::worldSpan)
      .field("worldCentre", &MiniMap::worldCentre)
      .field("worldCentrePoint", &MiniMap::worldCentrePoint)
      .field("worldCentres", &MiniMap::worldCentres)
      .field("worldCentreIndexKey", &MiniMap::worldCentreIndexKey)
      .op("SetTarget", &MiniMap::setTarget)
      .op("SetWorldTarget", &MiniMap::setWorldTarget)
      .validate(&check);
}

void MiniMap::setTarget(SceneObject* t) {
  target = t ? t->ref() : ObjectRef();
  follow();
}

void MiniMap::setWorldTarget(SceneObject* t) {
  worldTarget = t ? t->ref() : ObjectRef();
  follow();
}

void MiniMap::onStart() {
  pick(targets, targetIndexKey, target, "target");
  pick(worldTargets, worldTargetIndexKey, worldTarget, "world target");
  pick(worldCentres, worldCentreIndexKey, worldCentre, "map centre");
  if (SceneObject* d = dot.get(); d && !d->getComponent<UiRect>())
    logLine("MiniMap: dot " + d->name() + " has no UiRect; the map dot stays still");
  follow();
}

void MiniMap::onFrame() { follow(); }

void MiniMap::follow() {
  if (SceneObject* t = target.get()) {
    Vec3 p = t->position();
    object().setPosition({p.x, height, p.z});
    Vec3 rot = fixedRotation;
    if (rotateWithTarget) rot.y = t->eulerAngles().y;
    object().setRotation(Quat::euler(rot));
  }
  SceneObject* m = marker.get();
  SceneObject* w = worldTarget.get();
  if (m) {
    m->setActive(w != nullptr);
    if (w) {
      Vec3 p = w->position();
      m->setPosition({p.x, markerHeight, p.z});
    }
  }
  placeDot();
}

Vec2 MiniMap::dotOffset(Vec3 world) const {
  const SceneObject* c = worldCentre.get();
  const Vec3 centre = c ? c->position() : worldCentrePoint;
  const float s = mapSize.x / worldSpan;
  // The dot stays whole inside the map: its centre keeps half its own size from the edges.
  Vec2 half = mapSize * 0.5f;
  if (const SceneObject* d = dot.get())
    if (const auto* r = d->getComponent<UiRect>())
      half = {std::max(0.0f, half.x - r->size.x * 0.5f), std::max(0.0f, half.y - r->size.y * 0.5f)};
  // UI y grows downwards, so world +z is up (and level with the centre reads 0, not -0).
  return {std::clamp((world.x - centre.x) * s, -half.x, half.x),
          std::clamp((centre.z - world.z) * s, -half.y, half.y)};
}

void MiniMap::placeDot() {
  SceneObject* d = dot.get();
  const SceneObject* t = target.get();
  if (!d || !t) return;
  if (auto* r = d->getComponent<UiRect>()) r->offset = dotOffset(t->position());
}

GW_COMPONENT(MiniMap);

}  // namespace gw

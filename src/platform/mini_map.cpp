#include "platform/mini_map.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"

namespace gw {
namespace {
void check(const MiniMap& m) {
  if (!m.targetIndexKey.empty() && m.targets.empty())
    throw FieldError("targets: targetIndexKey is set but the list is empty");
  if (!m.worldTargetIndexKey.empty() && m.worldTargets.empty())
    throw FieldError("worldTargets: worldTargetIndexKey is set but the list is empty");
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
}

GW_COMPONENT(MiniMap);

}  // namespace gw

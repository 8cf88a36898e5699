/*
 * Copies one object's live state to a list of others, at start and again each frame.
 */
#include "engine/ui/active_mirror.h"

#include "engine/core/reflection.h"

namespace gw {

void ActiveMirror::describe(TypeBuilder& t) {
  t.field("source", &ActiveMirror::source).field("targets", &ActiveMirror::targets);
}
GW_COMPONENT(ActiveMirror);

void ActiveMirror::mirror() {
  SceneObject* s = source.get();
  // An empty source counts as hidden, so the targets are switched off.
  bool show = s && s->activeInHierarchy();
  for (auto& t : targets)
    if (SceneObject* o = t.get(); o && o->activeSelf() != show) o->setActive(show);
}

}  // namespace gw

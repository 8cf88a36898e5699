/*
 * Polls the button every frame and copies the inverse of its interactable flag to the mark,
 * touching the mark only when the two differ.
 */
#include "frontend/main_menu_lock_mark.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

namespace gw {

void MenuLockMark::describe(TypeBuilder& t) {
  t.field("button", &MenuLockMark::button).field("mark", &MenuLockMark::mark);
}

void MenuLockMark::onFrame() {
  Button* b = button.get();
  SceneObject* m = mark.get();
  if (!b || !m) return;
  bool locked = !b->interactable;
  if (m->activeSelf() != locked) m->setActive(locked);
}

GW_COMPONENT(MenuLockMark);

}  // namespace gw

/*
 * On start and again every frame, derives the mark's state from the stored level index and the
 * button's interactable flag, and calls setActive only on a change; without a button or mark it
 * does nothing.
 */
#include "frontend/main_menu_choice_mark.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "store/keys.h"

namespace gw {

void MenuLevelChoiceMark::describe(TypeBuilder& t) {
  t.field("button", &MenuLevelChoiceMark::button)
      .field("level", &MenuLevelChoiceMark::level)
      .field("mark", &MenuLevelChoiceMark::mark);
}
GW_COMPONENT(MenuLevelChoiceMark);

void MenuLevelChoiceMark::follow() {
  const Button* b = button.get();
  SceneObject* m = mark.get();
  if (!b || !m) return;
  const bool chosen = b->interactable && store::CurrentLevels.get() == level;
  if (m->activeSelf() != chosen) m->setActive(chosen);
}

}  // namespace gw

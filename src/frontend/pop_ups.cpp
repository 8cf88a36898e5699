/*
 * Tests whether a tapped button is locked and, if so, has the current store_Manager open its
 * notice, with 0 for a level and 1 for a mode; with no manager it only logs.
 */
#include "frontend/pop_ups.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "frontend/store_manager.h"

namespace gw {
namespace {

// An object without a Button counts as not interactable.
bool interactable(SceneObject& o) {
  Button* b = o.getComponent<Button>();
  return b && b->interactable;
}

void showNotice(int i) {
  if (store_Manager* g = store_Manager::current())
    g->unlock_Levels_Pannel(i);
  else
    logLine("PopUps: no garage for the locked notice; skipped");
}

}  // namespace

void PopUps::describe(TypeBuilder& t) {
  t.op("OnButtonClick", &PopUps::OnButtonClick)
      .op("onButtonClick_Mode", &PopUps::onButtonClick_Mode);
}

void PopUps::OnButtonClick(SceneObject* button) {
  SceneObject& b = button ? *button : object();
  const auto& kids = b.children();
  // With fewer than two children there is no label to test, so no notice opens.
  bool labelHidden = kids.size() > 1 && !kids[1]->activeSelf();
  if (labelHidden && !interactable(b)) showNotice(0);
}

void PopUps::onButtonClick_Mode(SceneObject* button) {
  SceneObject& b = button ? *button : object();
  if (!interactable(b)) showNotice(1);
}

GW_COMPONENT(PopUps);

}  // namespace gw

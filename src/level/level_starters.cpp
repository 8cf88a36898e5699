/*
 * Registers two components with one shared start step that switches every btns entry off and then
 * Map on.
 */
#include "level/level_starters.h"

#include "engine/core/reflection.h"
#include "level/object_ops.h"

namespace gw {

void LevelStarter::describe(TypeBuilder& t) {
  t.field("btns", &LevelStarter::btns).field("Map", &LevelStarter::Map);
}

void LevelStarter::onStart() {
  ops::setAllActive(btns, false);
  ops::setActive(Map, true);
}

GW_COMPONENT(GameManager01);
GW_COMPONENT(GameManager02);

}  // namespace gw

#include "level/level_starters.h"

#include "engine/core/reflection.h"
#include "level/object_ops.h"

namespace gw {

void LevelStarter::describe(TypeBuilder& t) {
  t.field("btns", &LevelStarter::btns).field("Map", &LevelStarter::Map);
}

void LevelStarter::onStart() {
  ops::setAllActive(btns, false, "btns");
  ops::setActive(Map, true, "Map");
}

GW_COMPONENT(GameManager01);
GW_COMPONENT(GameManager02);

}  // namespace gw

#pragma once
// The two lifter levels that are a plain drive: their lifter buttons wait hidden and the map
// shows.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class LevelStarter : public Component {
 public:
  ObjectRefs btns;
  ObjectRef Map;

  static void describe(TypeBuilder& t);
  void onStart() override;
};

class GameManager01 : public LevelStarter {
 public:
  static void describe(TypeBuilder& t) { LevelStarter::describe(t); }
};

class GameManager02 : public LevelStarter {
 public:
  static void describe(TypeBuilder& t) { LevelStarter::describe(t); }
};

}  // namespace gw

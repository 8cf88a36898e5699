#pragma once
// The mini-map: a top-down view whose object keeps above a followed target (x and z track the
// target, at a fixed height and rotation), and optionally a marker kept over a world target.
// Either target can come from a list indexed by a stored selection ("Truck_No", "CurrentLevels").
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class MiniMap : public Component {
 public:
  ObjectRef target;   // followed
  float height = 60;  // world height of the map's object
  bool rotateWithTarget = false;
  Vec3 fixedRotation{90, 0, 0};  // looking straight down, north up

  ObjectRef worldTarget;  // shown by `marker`
  ObjectRef marker;
  float markerHeight = 30;

  // At scene start: target = targets[stored targetIndexKey], worldTarget likewise.
  std::vector<ObjectRef> targets;
  std::string targetIndexKey;
  std::vector<ObjectRef> worldTargets;
  std::string worldTargetIndexKey;

  static void describe(TypeBuilder& t);

  void setTarget(SceneObject* t);
  void setWorldTarget(SceneObject* t);

  void onStart() override;
  void onFrame() override;
  void follow();
};

}  // namespace gw

#pragma once
// The mini-map: a top-down view whose object keeps above a followed target (x and z track the
// target, at a fixed height and rotation), and optionally a marker kept over a world target.
// Either target can come from a list indexed by a stored selection ("Truck_No", "CurrentLevels").
// With a `dot` set it also drives a HUD map: the dot's UiRect offset shows where the target is
// within `worldSpan` world units around the map's centre (world +z is up on the map); with
// `routeDots` it lays them evenly along the level's route (an object whose children are the
// route's points), and `targetDot` marks the world target.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kept_lookup.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/same_bits.h"

namespace gw {

class TypeBuilder;
class UiRect;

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
  ObjectRefs targets;
  std::string targetIndexKey;
  ObjectRefs worldTargets;
  std::string worldTargetIndexKey;

  // HUD map. The dot sits at the centre of a `mapSize` rect (anchor and pivot 0.5) and moves
  // `mapSize.x / worldSpan` canvas units per world unit, kept inside the rect.
  ObjectRef dot;
  Vec2 mapSize{200, 200};
  float worldSpan = 100;
  ObjectRef worldCentre;  // the map's centre; `worldCentrePoint` while empty
  Vec3 worldCentrePoint;
  // At scene start: worldCentre = worldCentres[stored worldCentreIndexKey].
  ObjectRefs worldCentres;
  std::string worldCentreIndexKey;

  // The route drawn on the HUD map: at scene start route = routes[stored routeIndexKey]; an
  // empty entry (a level without a route) hides the dots.
  ObjectRef route;
  ObjectRefs routes;
  std::string routeIndexKey;
  std::vector<ObjectRef> routeDots;
  ObjectRef targetDot;

  static void describe(TypeBuilder& t);

  void setTarget(SceneObject* t);
  void setWorldTarget(SceneObject* t);
  void setRoute(SceneObject* r);

  void onStart() override;
  void onFrame() override;
  void follow();

  // Where the dot goes for a target at `world` (canvas units from the map's centre, y down).
  Vec2 dotOffset(Vec3 world) const;
  // The same for any map mark, kept whole inside the map by its own size.
  Vec2 markOffset(Vec3 world, const SceneObject* mark) const;

 private:
  void placeDot();
  void placeRoute();
  void placeTargetDot();
  Vec2 rectOffset(Vec3 world, const UiRect* mark) const;  // markOffset for a mark's rect
  KeptLookup<UiRect> dotRect_, targetDotRect_;
  // The map's turn, by the target's turn (identity when it does not count) and the fixed one.
  struct TurnFrom {
    Quat target;
    Vec3 fixed;
    float withTarget;  // 1 or 0: a still target's identity turn is not the fixed yaw
  };
  KeptResult<TurnFrom, Quat> turn_;
};

}  // namespace gw

#pragma once
// The route arrow: floats in front of the driven machine and points the way along the level's
// route (an object whose children are the route's points): at a spot a little further along
// the route than the machine is, so it turns before a corner does. The route comes from a
// list indexed by a stored selection ("CurrentLevels"); a level without one hides the arrow.
// Whoever hides the arrow later (the finish) keeps it hidden: the guide only moves it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/same_bits.h"
#include "platform/route_path.h"

namespace gw {

class TypeBuilder;

class RouteGuide : public Component {
 public:
  ObjectRef follower;  // the guided machine (or what rides on it: the camera rig)
  ObjectRef arrow;     // turned about y towards the way; its +z is the point
  ObjectRef route;
  std::vector<ObjectRef> routes;  // at scene start route = routes[stored routeIndexKey]
  std::string routeIndexKey;
  float lead = 10;    // how far along the route beyond the machine the arrow points
  float ahead = 6;    // how far in front of the machine it floats ...
  float height = 3;   // ... and how high above its origin

  static void describe(TypeBuilder& t);

  void setRoute(SceneObject* r);
  void onStart() override;
  void onFrame() override;

  struct Aim {
    Vec3 position;
    float yaw = 0;
  };
  // Where the arrow goes for the machine at p (false without a usable route).
  bool aimFor(Vec3 p, Aim& out) const;

 private:
  RoutePath path_;
  // The arrow's aim and turn, kept while the machine stands (most frames of a level: it waits
  // at a stop or for a load) and the route and the distances stay.
  struct AimFrom {
    Vec3 machine;
    float lead, ahead, height;
  };
  struct KeptAim {
    bool usable;
    Aim aim;
    Quat turn;
  };
  KeptResult<AimFrom, KeptAim> kept_;
};

}  // namespace gw

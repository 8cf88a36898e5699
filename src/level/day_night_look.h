#pragma once
// DayNightLook: the gameplay scene's time of day. At the scene's start it reads the choice the
// player made on the main menu (store::DayOrNight); by night the sky goes dark, the sun becomes
// a faint moon, the site lamps come on and the machine being driven gets headlights (they move
// to whichever machine the camera rig rides on).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class DayNightLook : public Component {
 public:
  static void describe(TypeBuilder& t);

  ObjectRef sun;        // the scene's directional light
  ObjectRefs cameras;   // their clear colour is the sky's
  ObjectRef rig;        // the camera rig: its parent is the machine being driven
  ObjectRefs lamps;     // site lamps, inactive by day, switched on by night
  Color nightSky{0.04f, 0.06f, 0.13f, 1};
  Color moonColor{0.62f, 0.7f, 1.0f, 1};
  float moonIntensity = 0.22f;
  Color nightAmbient{0.09f, 0.11f, 0.17f, 1};
  float headlightIntensity = 2.6f;
  float headlightRange = 30;    // metres
  float headlightAngle = 55;    // the whole cone, degrees

  void onStart() override;
  void onFrame() override;
  bool night() const { return night_; }
  // The headlight pair, once a machine has them (for tests); null by day.
  SceneObject* headlights() const { return headlights_.get(); }

 private:
  void attachHeadlights(SceneObject& machine);
  bool night_ = false;
  ObjectRef headlights_;
  ObjectRef machine_;
};

}  // namespace gw

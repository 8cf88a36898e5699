#pragma once
// A camera. The component's enabled flag is whether it is active; the renderer draws from the
// live, enabled camera of highest depth.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;
class Engine;

class Camera : public Component {
 public:
  static void describe(TypeBuilder& t);

  float depth = 0;
  float fieldOfView = 60;  // vertical, degrees
  Color clearColor{0.45f, 0.62f, 0.8f, 1};
  float nearClip = 0.3f;
  float farClip = 1000;
  // Takes the picture with a level view and moves it up or down instead of tilting it (a shift
  // lens): looking down on a site, tall buildings then stand straight at the picture's sides
  // instead of leaning out. What the camera looks at stays in the middle of the picture.
  bool keepVerticals = false;
};

// How a camera's picture is taken: from this rotation, with the picture's middle this far above
// the view's axis (the tangent of the angle; negative below).
struct CameraLens {
  Quat rotation;
  float shift = 0;
};
CameraLens cameraLens(const Camera& camera);

// The live, enabled camera of highest depth (the first in scene order among equals); null when
// there is none.
Camera* activeCamera(const Engine& engine);

}  // namespace gw

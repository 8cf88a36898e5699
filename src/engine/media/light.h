#pragma once
// A light. The sun (a directional light) shines along its object's forward axis and casts the
// shadows; lamps (point lights all round, spot lights in a cone along the forward axis) light
// what is within their range: headlights, site floodlights.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;
class Engine;

class Light : public Component {
 public:
  static void describe(TypeBuilder& t);

  // "directional", "point" or "spot".
  std::string kind = "directional";
  Color color;
  float intensity = 1;
  Color ambient{0.35f, 0.35f, 0.4f, 1};  // the sun's: the light of the sky on everything
  float range = 12;                      // lamps: metres to where the light ends
  float spotAngle = 60;                  // spots: the whole cone, degrees

  bool directional() const { return kind == "directional"; }
  bool spot() const { return kind == "spot"; }
};

// The first live, enabled directional light; null when there is none.
Light* mainLight(const Engine& engine);

}  // namespace gw

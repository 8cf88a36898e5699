#pragma once
// A directional light shining along its object's forward axis.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;
class Engine;

class Light : public Component {
 public:
  static void describe(TypeBuilder& t);

  Color color;
  float intensity = 1;
  Color ambient{0.35f, 0.35f, 0.4f, 1};
};

// The first live, enabled light; null when there is none.
Light* mainLight(const Engine& engine);

}  // namespace gw

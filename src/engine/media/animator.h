#pragma once
// A state-machine animator's switch: enabled (the component flag) and a speed. State only.
#include <string>

#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class Animator : public Component {
 public:
  static void describe(TypeBuilder& t);

  float speed = 1;
  // The animation it drives, for the renderer and tests ("SandFill").
  std::string controller;

  bool running() const { return isActiveAndEnabled() && speed != 0; }
};

}  // namespace gw

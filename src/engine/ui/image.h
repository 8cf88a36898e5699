#pragma once
// A filled rectangle: panel backgrounds, icons, progress bars (fill amount).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;

class Image : public Component {
 public:
  static void describe(TypeBuilder& t);

  Color color;
  // Portion drawn, 0..1: from the left when horizontal, else from the bottom.
  float fillAmount = 1;
  bool fillHorizontal = true;
  // A simple look the renderer knows ("round", "lock", "coin"); empty is a plain rectangle.
  std::string sprite;
  // Takes pointers, so buttons under it are not reached.
  bool blocksPointer = true;

  // Clamped to 0..1.
  void setFillAmount(float f);
};

}  // namespace gw

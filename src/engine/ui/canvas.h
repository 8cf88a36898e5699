#pragma once
// The root of a UI tree: UiRects below it are laid out in canvas units, which map to screen
// pixels by a scale chosen so the reference resolution fills the screen.
#include "engine/core/component.h"

namespace gw {

class TypeBuilder;

class Canvas : public Component {
 public:
  static void describe(TypeBuilder& t);

  int referenceWidth = 1280;
  int referenceHeight = 720;
  bool scaleWithScreen = true;
  // 0 matches the screen width, 1 the height, in between a blend of the two.
  float matchWidthOrHeight = 0.5f;
  // Canvases draw in ascending order (scene order among equals); the last drawn is on top.
  int sortOrder = 0;

  // Screen pixels per canvas unit for a screen of that size.
  float scaleFor(int screenW, int screenH) const;
};

}  // namespace gw

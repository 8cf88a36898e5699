/*
 * Describes the canvas fields, refuses unusable values through the validator, and works out how
 * many screen pixels one canvas unit takes.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"

namespace gw {
namespace {
void checkCanvas(const Canvas& c) {
  if (c.referenceWidth <= 0 || c.referenceHeight <= 0)
    throw FieldError("referenceWidth and referenceHeight must be above 0");
  if (c.matchWidthOrHeight < 0 || c.matchWidthOrHeight > 1)
    throw FieldError("matchWidthOrHeight must be within 0..1");
}
}  // namespace

void Canvas::describe(TypeBuilder& t) {
  t.field("referenceWidth", &Canvas::referenceWidth)
      .field("referenceHeight", &Canvas::referenceHeight)
      .field("scaleWithScreen", &Canvas::scaleWithScreen)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortOrder", &Canvas::sortOrder)
      .validate(&checkCanvas);
}

float Canvas::scaleFor(int screenW, int screenH) const {
  // The fields are public and can change after validation, so a bad reference size is caught here
  // too.
  if (!scaleWithScreen || referenceWidth <= 0 || referenceHeight <= 0) return 1;
  // The floor of 1 keeps the logarithms below finite for an empty screen.
  float sw = float(std::max(screenW, 1)) / float(referenceWidth);
  float sh = float(std::max(screenH, 1)) / float(referenceHeight);
  // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Twice the reference width at half its height, matched at 0.5, gives 1; a plain average would
  // give 1.25.
  return std::exp2(std::log2(sw) * (1 - m) + std::log2(sh) * m);
}

GW_COMPONENT(Canvas);

}  // namespace gw

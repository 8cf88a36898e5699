/*
 * Describes the image fields and guards the fill amount in two ways: the validator refuses a value
 * outside 0..1, while setFillAmount quietly clamps it.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/reflection.h"

namespace gw {
namespace {
void checkImage(const Image& i) {
  // Negated so that NaN, which fails both comparisons, is refused as well.
  if (!(i.fillAmount >= 0 && i.fillAmount <= 1)) throw FieldError("fillAmount must be within 0..1");
}
}  // namespace

void Image::describe(TypeBuilder& t) {
  t.field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount)
      .field("fillHorizontal", &Image::fillHorizontal)
      .field("sprite", &Image::sprite)
      .field("blocksPointer", &Image::blocksPointer)
      .validate(&checkImage);
}

void Image::setFillAmount(float f) {
  // NaN would poison every later draw; treat it as empty.
  fillAmount = f == f ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

GW_COMPONENT(Image);

}  // namespace gw

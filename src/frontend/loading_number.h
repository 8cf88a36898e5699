#pragma once
// A percentage bar that fills over `duration` seconds from the moment it starts; loads nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Text;
class Image;

class LoadingNumber : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Text> percentage;
  Ref<Image> filler_Amount;
  int bar = 0;
  float elapsedTime = 0;
  float duration = 4.2f;

  void onFrame() override;
};

}  // namespace gw

#pragma once
// The ad-break overlay: each time it is shown it counts 1..100 at 0.02 s a step with the
// rectangle banner up, asks once for an interstitial at 35, then puts the banners back as the
// main menu's flags say and hides itself.
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Text;
class Slider;

class Loading_for_ads : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Text> number;
  Ref<Slider> loadbar;
  int num = 0;
  int load = 0;
  // An interstitial was already asked for during this showing.
  static inline Shared<bool> adsshow{false};

  void onActivate() override;
  void loadingnum();
  void hide_ads();
};

}  // namespace gw

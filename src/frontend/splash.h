#pragma once
// The loading panel: when its object becomes live it counts up to a random 96..99 %, waits 4 s
// and loads the next scene, picked by the current scene's name and GameManager's hand-over
// flags. Serves the splash screen, the main menu and every gameplay scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace gw {

class TypeBuilder;
class Text;
class Slider;

class Splash : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<Text> number;
  Ref<Slider> loadbar;
  int num = 0;   // the count; kept across activations
  int load = 0;  // the count at which loading completes

  void onActivate() override;
  // A shown loading panel always finishes: its count and wait run on game time, so a step
  // that stops time behind it is undone.
  void onFrame() override;
  void loadingnum();

  // The scene the panel leads to from `scene` now (empty: stay). Clears the hand-over flag it
  // acts on.
  static std::string nextScene(const std::string& scene);

 private:
  Routine loadscene();
};

}  // namespace gw

#pragma once
// Names the driving control scheme on show, on the button that cycles the schemes, so the
// player can tell which one is on before and after a press.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class MobileControls;
class Text;
class TypeBuilder;

class ControlSchemeLabel : public Component {
 public:
  static void describe(TypeBuilder& t);

  Ref<MobileControls> controls;
  Ref<Text> label;
  std::vector<std::string> names;  // one per scheme, in scheme order

  void onStart() override { show(); }
  void onFrame() override { show(); }

 private:
  void show();
};

}  // namespace gw

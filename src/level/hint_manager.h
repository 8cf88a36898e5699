#pragma once
// The level hint: when a level starts its hint text is shown and the controls wait, locked and
// unlit, until the player taps continue. One continue operation per mode, bound in that mode's
// scene; each may bring back the mode's machine panel in the levels that are worked from it.
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class Manager : public Component {
 public:
  ObjectRef ContinueBtn;
  ObjectRefs Controls;  // buttons locked while the hint shows
  // One hint per level index of each mode; a scene fills its own mode's list.
  ObjectRefs Mode01Text;
  ObjectRefs Mode02Text;
  ObjectRefs Mode03Text;
  ObjectRefs Mode04Text;
  ObjectRefs Mode05Text;
  ObjectRefs GamePlayControls;  // animated controls: animator off until continue
  ObjectRefs RacingControls;    // control images: drawn from continue on
  ObjectRefs Mode2Controls;
  // Set when the Excavator hint is dismissed (the first excavator level's tutorial waits on it).
  static inline Shared<bool> Check2ndLevelBool{false};

  static void describe(TypeBuilder& t);
  void onStart() override;

 private:
  // The continue steps for a mode (glow index 0..4), bound once per mode; the Excavator's
  // also releases the first level's tutorial.
  void dismiss(int modeGlow);
  void dismissExcavatorHint();
  ObjectRefs& hints(int modeGlow);
};

}  // namespace gw

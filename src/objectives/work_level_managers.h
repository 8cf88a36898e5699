#pragma once
// The managers of the work levels of modes 2 to 5: they hold the buttons, fill bars, counters
// and finish points that the loading triggers and the load counters switch, and set the level
// up when it starts. G_ManagerMode2Lev2 also runs the step-by-step excavator tutorial of level
// index 1 from the joints' latches.
//
// They sit beside the triggers (not in level/) because the tutorial reads the joints' latches
// and the bucket trigger's flag, which level/ cannot see.
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class Slider;
class Text;
class TypeBuilder;

// The tutorial level of the sand-loading levels.
constexpr int kExcavatorTutorialLevel = 1;

class G_ManagerMode2Lev2 : public Component {
 public:
  ObjectRefs ExcavatorBtns;  // [0] arm up .. [5] bucket down, as the scene binds them
  ObjectRefs VehicleControls;
  ObjectRefs ExcavatormoveBtns;  // [0] swing back to the pile, [1] towards the truck
  ObjectRefs SandTriggers;
  ObjectRefs TruckTriggers;
  ObjectRefs Glow;
  ObjectRefs DemoTexts;
  Ref<Slider> sandfill;
  ObjectRef WinPanel;

  static inline Shared<Ref<G_ManagerMode2Lev2>> instance;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  void tutorialStep();
};

class G_ManagerMode3Lev2 : public Component {
 public:
  ObjectRefs ExcavatorBtns;
  ObjectRefs VehicleControls;
  ObjectRefs ExcavatormoveBtns;
  ObjectRefs vehicles;
  Ref<Slider> RocksFillSlider;
  ObjectRef WinPanel;
  ObjectRef Camera1;
  ObjectRef Camera2;
  ObjectRef CameraBtn1;
  Ref<Text> RocksAmount;

  static inline Shared<Ref<G_ManagerMode3Lev2>> instance;

  static void describe(TypeBuilder& t);
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  void CameraSwitchFn1();

 private:
  bool SwitchBool = true;
};

class G_ManagerMode4Lev2 : public Component {
 public:
  Ref<Slider> RocksFillSlider;
  ObjectRef WinPanel;
  Ref<Text> RocksAmount;

  static inline Shared<Ref<G_ManagerMode4Lev2>> instance;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;
};

class G_ManagerMode5Lev2 : public Component {
 public:
  Ref<Slider> RocksFillSlider;
  ObjectRef FinishPoint;
  Ref<Text> RocksAmount;
  int RockAmount = 0;  // the piles flattened so far, in points

  static inline Shared<Ref<G_ManagerMode5Lev2>> instance;

  static void describe(TypeBuilder& t);
  void onStart() override;
  void onDestroy() override;

  void WinPanelShow();
};

}  // namespace gw

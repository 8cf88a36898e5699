/*
 * Holds the scene references of four level managers and sets up their opening state. Each manager
 * publishes itself through `instance` on start and withdraws on destroy, so other code can reach
 * its fields in between. The first also runs a tutorial: the excavator's joint classes raise
 * static latches, and its per-frame step turns each latch into the next button, text and glow. The
 * second toggles between two cameras, while the last two have no start state of their own to set.
 */
#include "objectives/work_level_managers.h"

#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "level/hint_manager.h"
#include "level/object_ops.h"
#include "objectives/excavator_loading.h"
#include "objectives/objective_ops.h"
#include "vehicles/joint_controllers.h"

namespace gw {
namespace {
using objective_ops::levelIndex;
}  // namespace

// --- G_ManagerMode2Lev2 ---
void G_ManagerMode2Lev2::describe(TypeBuilder& t) {
  t.field("ExcavatorBtns", &G_ManagerMode2Lev2::ExcavatorBtns)
      .field("VehicleControls", &G_ManagerMode2Lev2::VehicleControls)
      .field("ExcavatormoveBtns", &G_ManagerMode2Lev2::ExcavatormoveBtns)
      .field("SandTriggers", &G_ManagerMode2Lev2::SandTriggers)
      .field("TruckTriggers", &G_ManagerMode2Lev2::TruckTriggers)
      .field("Glow", &G_ManagerMode2Lev2::Glow)
      .field("DemoTexts", &G_ManagerMode2Lev2::DemoTexts)
      .field("sandfill", &G_ManagerMode2Lev2::sandfill)
      .field("WinPanel", &G_ManagerMode2Lev2::WinPanel);
}

void G_ManagerMode2Lev2::onStart() {
  // The tutorial reveals the buttons step by step. All are hidden first and entry 2 is then shown;
  // in the reverse order it would be hidden too.
  if (levelIndex() == kExcavatorTutorialLevel) {
    ops::setAllActive(ExcavatorBtns, false);
    ops::setActive(ExcavatorBtns, 2, true);
    ops::setActive(Glow, 0, true);
  }
  publishInstance(instance, *this);
  ops::setActive(ExcavatormoveBtns, 0, false);
  ops::setActive(ExcavatormoveBtns, 1, false);
  ops::setActive(SandTriggers, 1, false);
  ops::setActive(TruckTriggers, 1, false);
  // The first sand and truck triggers start open and the second ones hidden; this class does not
  // swap them later.
  ops::setActive(SandTriggers, 0, true);
  ops::setActive(TruckTriggers, 0, true);
  ops::setAllActive(VehicleControls, false);
}

void G_ManagerMode2Lev2::onDestroy() { releaseInstance(instance, *this); }

void G_ManagerMode2Lev2::onFrame() {
  // On other levels the latches are neither read nor cleared here.
  if (levelIndex() != kExcavatorTutorialLevel) return;
  // Repeated in each frame while the flag is up, so the first text stays until the arm-up step
  // lowers the flag.
  if (Manager::Check2ndLevelBool) ops::setActive(DemoTexts, 0, true);
  tutorialStep();
}

// One prompt per frame at most, in this priority; each clears the latch that raised it.
void G_ManagerMode2Lev2::tutorialStep() {
  // Latches raised together are worked off over several frames: with arm-up and arm-down both set,
  // this frame handles arm-up and leaves the other latch for the next.
  if (ExcavatorShortArm::CheckUpArmBool) {
    // Has to go down along with text 0; left up, it would make onFrame show that text again in the
    // next frame, beside text 1.
    Manager::Check2ndLevelBool = false;
    ops::setActive(ExcavatorBtns, 2, false);
    ops::setActive(ExcavatorBtns, 1, true);
    ops::setActive(DemoTexts, 0, false);
    ops::setActive(DemoTexts, 1, true);
    ops::setActive(Glow, 1, true);
    // The glow step clears the other three entries, whichever was lit. Buttons and texts swap only
    // with their predecessor: button 2 for 1, text 0 for 1.
    for (size_t i : {0u, 2u, 3u}) ops::setActive(Glow, i, false);
    ExcavatorShortArm::CheckUpArmBool = false;
  } else if (ExcavatorArm::CheckArmDownBool) {
    ops::setActive(ExcavatorBtns, 1, false);
    ops::setActive(ExcavatorBtns, 5, true);
    ops::setActive(DemoTexts, 1, false);
    ops::setActive(DemoTexts, 2, true);
    for (size_t i : {0u, 1u, 3u}) ops::setActive(Glow, i, false);
    // The glow is a first-attempt hint: once SecondAttempCheckBool is true, entries 0 to 3 are all
    // dark after this step.
    ops::setActive(Glow, 2, !BucketTrigger02::SecondAttempCheckBool);
    ExcavatorArm::CheckArmDownBool = false;
  } else if (ExcavatorBucket::CheckbucketDownBool) {
    ops::setActive(Glow, 3, true);
    for (size_t i : {0u, 1u, 2u}) ops::setActive(Glow, i, false);
    ops::setActive(DemoTexts, 2, false);
    ops::setActive(DemoTexts, 3, true);
    // Button 0 joins button 5 from the step before; unlike the earlier steps, this one hides no
    // button.
    ops::setActive(ExcavatorBtns, 0, true);
    ExcavatorBucket::CheckbucketDownBool = false;
  }
}

// --- G_ManagerMode3Lev2 ---
void G_ManagerMode3Lev2::describe(TypeBuilder& t) {
  t.field("ExcavatorBtns", &G_ManagerMode3Lev2::ExcavatorBtns)
      .field("VehicleControls", &G_ManagerMode3Lev2::VehicleControls)
      .field("ExcavatormoveBtns", &G_ManagerMode3Lev2::ExcavatormoveBtns)
      .field("vehicles", &G_ManagerMode3Lev2::vehicles)
      .field("RocksFillSlider", &G_ManagerMode3Lev2::RocksFillSlider)
      .field("WinPanel", &G_ManagerMode3Lev2::WinPanel)
      .field("Camera1", &G_ManagerMode3Lev2::Camera1)
      .field("Camera2", &G_ManagerMode3Lev2::Camera2)
      .field("CameraBtn1", &G_ManagerMode3Lev2::CameraBtn1)
      .field("RocksAmount", &G_ManagerMode3Lev2::RocksAmount);
  t.op("CameraSwitchFn1", &G_ManagerMode3Lev2::CameraSwitchFn1);
}

// The excavator is worked where it stands: physics does not move it.
void G_ManagerMode3Lev2::onCreate() {
  ops::setKinematic(ops::at(vehicles, objective_ops::vehicleIndex()), true,
                    ops::nameOf(vehicles, "list"));
}

void G_ManagerMode3Lev2::onStart() {
  publishInstance(instance, *this);
  ops::setActive(ExcavatormoveBtns, 0, true);
  ops::setActive(ExcavatormoveBtns, 1, true);
  ops::setActive(CameraBtn1, true);
  ops::setActive(Camera1, true);
  ops::setActive(Camera2, false);
  // True means that Camera1 is the one showing, so it must agree with the two camera lines above.
  SwitchBool = true;
  ops::setAllActive(VehicleControls, false);
}

void G_ManagerMode3Lev2::onDestroy() { releaseInstance(instance, *this); }

// Both cameras are set from the old value before it flips. First press: SwitchBool is true, so
// Camera1 goes off, Camera2 comes on and the flag becomes false. The second press reverses all
// three.
void G_ManagerMode3Lev2::CameraSwitchFn1() {
  ops::setActive(Camera1, !SwitchBool);
  ops::setActive(Camera2, SwitchBool);
  SwitchBool = !SwitchBool;
}

// --- G_ManagerMode4Lev2 ---
void G_ManagerMode4Lev2::describe(TypeBuilder& t) {
  t.field("RocksFillSlider", &G_ManagerMode4Lev2::RocksFillSlider)
      .field("WinPanel", &G_ManagerMode4Lev2::WinPanel)
      .field("RocksAmount", &G_ManagerMode4Lev2::RocksAmount);
}

void G_ManagerMode4Lev2::onStart() { publishInstance(instance, *this); }
void G_ManagerMode4Lev2::onDestroy() { releaseInstance(instance, *this); }

// --- G_ManagerMode5Lev2 ---
void G_ManagerMode5Lev2::describe(TypeBuilder& t) {
  t.field("RocksFillSlider", &G_ManagerMode5Lev2::RocksFillSlider)
      .field("FinishPoint", &G_ManagerMode5Lev2::FinishPoint)
      .field("RocksAmount", &G_ManagerMode5Lev2::RocksAmount)
      .field("RockAmount", &G_ManagerMode5Lev2::RockAmount);
  // Registered under this name for calls by name, so a rename of the method must keep the string
  // or change its callers too.
  t.op("WinPanelShow", &G_ManagerMode5Lev2::WinPanelShow);
}

void G_ManagerMode5Lev2::onStart() { publishInstance(instance, *this); }
void G_ManagerMode5Lev2::onDestroy() { releaseInstance(instance, *this); }
// Shows the finish point, not a panel.
void G_ManagerMode5Lev2::WinPanelShow() { ops::setActive(FinishPoint, true); }

GW_COMPONENT(G_ManagerMode2Lev2);
GW_COMPONENT(G_ManagerMode3Lev2);
GW_COMPONENT(G_ManagerMode4Lev2);
GW_COMPONENT(G_ManagerMode5Lev2);

}  // namespace gw

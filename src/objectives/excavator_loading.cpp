/*
 * Runs two sand loads as a chain of trigger entries, per-frame pose checks and delayed operations.
 * A bucket entering a pile calls dig(), which arms a flag; onFrame() then waits for the arm's
 * upper limit, moves the camera and schedules the buttons for the truck. A bucket entering a bed
 * starts the pour, and SandSliderOffFn ends it. The triggers steer the machine by clearing the
 * joint classes' static direction flags and by locking G_ManagerMode2Lev2's buttons. Without that
 * manager the button and prompt steps are skipped, while the sand, cameras and timers still run.
 */
#include "objectives/excavator_loading.h"

#include <string>

#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "level/object_ops.h"
#include "objectives/objective_ops.h"
#include "objectives/work_level_managers.h"
#include "store/keys.h"
#include "vehicles/effect_sounds.h"
#include "vehicles/joint_controllers.h"

namespace gw {
namespace {

using namespace objective_ops;

// The arm's upper limit: the camera moves to the truck once the arm is fully raised.
constexpr float kArmRaised = -0.2770734f;
// The swing back towards the pile (second load), on the body's y component.
constexpr float kSwungBack = 0.008388607f;
// The swing towards the truck stops here in the second load (compared in double precision).
constexpr double kOverTruck = -0.6575154;

G_ManagerMode2Lev2* manager(const char* why) {
  G_ManagerMode2Lev2* m = G_ManagerMode2Lev2::instance.get().get();
  if (!m) logLine(std::string("sand loading: no G_ManagerMode2Lev2 to ") + why + "; skipped");
  return m;
}

// The pose falls as the arm rises, so -0.3 counts as raised and -0.2 does not. Without an arm this
// stays false and the camera keeps waiting.
bool armRaised() {
  ExcavatorArm* arm = ExcavatorArm::instance.get().get();
  return arm && arm->pose() <= kArmRaised;
}

// The caller must test known, because 0 is also returned when there is no body. That 0 lies
// between kOverTruck and kSwungBack, so it meets neither limit by itself.
double bodyPose(bool* known) {
  ExcavatorBodyMove* body = ExcavatorBodyMove::instance.get().get();
  *known = body != nullptr;
  return body ? body->pose() : 0;
}

void stopSwing() {
  ExcavatorBodyMove::ExcavatorUpBool = false;
  ExcavatorBodyMove::ExcavatorDownBool = false;
}

bool isBucket(const Collider& other) { return other.object().compareTag("Bucket"); }

// The chosen vehicle's entry of a by-vehicle list.
void setSandPart(const ObjectRefs& list, bool on) {
  ops::setActive(list, static_cast<size_t>(vehicleIndex()), on);
}

bool tutorial() { return levelIndex() == kExcavatorTutorialLevel; }

}  // namespace

// --- the sand piles ---
void SandPileTrigger::describeCommon(TypeBuilder& t) {
  t.field("SandTruckCam", &SandPileTrigger::SandTruckCam)
      .field("ExcavatorCam", &SandPileTrigger::ExcavatorCam)
      .field("Sand1", &SandPileTrigger::Sand1)
      .field("Sand2", &SandPileTrigger::Sand2)
      .field("BucketSand", &SandPileTrigger::BucketSand)
      .field("T1", &SandPileTrigger::T1);
  t.op("ExcavatorBtnOneFn", &SandPileTrigger::ExcavatorBtnOneFn)
      .op("ExcavatorPointerFn", &SandPileTrigger::ExcavatorPointerFn)
      .op("ExcavatorBtnTwoFn", &SandPileTrigger::ExcavatorBtnTwoFn);
}

void SandPileTrigger::dig() {
  setSandPart(BucketSand, true);
  // Arms the camera watch in onFrame(). If the arm is already past its limit, the camera moves
  // before the two operations below have run.
  hitFlag() = true;
  ops::setActive(T1, true);
  ops::setActive(Sand1, false);
  ops::setActive(Sand2, true);
  schedule("ExcavatorBtnOneFn", 1);
  schedule("ExcavatorPointerFn", 1);
}

// The camera moves to the truck in the frame the arm reaches its upper limit.
void SandPileTrigger::onFrame() {
  // Until a dig sets the flag, the arm's pose is ignored. The flag is cleared at the end of this
  // method, so the switch happens once per dig instead of in every frame the arm stays up.
  if (!hitFlag() || !armRaised()) return;
  ops::setActive(SandTruckCam, true);
  ops::setActive(ExcavatorCam, false);
  logLine("TruckCamOnnn");
  if (!secondLoad()) logLine("TruckCamOnnn");
  schedule("ExcavatorBtnTwoFn", 1);
  hitFlag() = false;
}

void SandPileTrigger::ExcavatorBtnOneFn() {
  G_ManagerMode2Lev2* m = manager("lock the buttons after the dig");
  if (!m) return;
  // The order matters: everything is locked first and then button 0 is released. The other way
  // round button 0 would end up locked too.
  setAllLocked(m->ExcavatorBtns, true);
  ops::setActive(T1, true);
  setLocked(m->ExcavatorBtns, 0, false);
}

// Stops the joints at the same delay as the button lock. In the first load the arm's raise flag is
// left alone, so a raise in progress can go on to the limit onFrame() waits for; the second load
// clears it as well.
void SandPileTrigger::ExcavatorPointerFn() {
  ExcavatorShortArm::ExcavatorUpBool = false;
  ExcavatorBucket::ExcavatorUpBool = false;
  ExcavatorArm::ExcavatorDownBool = false;
  ExcavatorShortArm::ExcavatorDownBool = false;
  ExcavatorBucket::ExcavatorDownBool = false;
  if (secondLoad()) ExcavatorArm::ExcavatorUpBool = false;
}

void SandPileTrigger::ExcavatorBtnTwoFn() {
  G_ManagerMode2Lev2* m = manager("unlock the buttons over the truck");
  if (!m) return;
  // Same pattern as after the dig: lock all, then release 4 and 5. Move button 0 is shown but
  // locked, and move button 1 is shown with whatever lock it already had.
  setAllLocked(m->ExcavatorBtns, true);
  ops::setActive(T1, false);
  setLocked(m->ExcavatorBtns, 4, false);
  setLocked(m->ExcavatorBtns, 5, false);
  ops::setActive(m->ExcavatormoveBtns, 0, true);
  setLocked(m->ExcavatormoveBtns, 0, true);
  ops::setActive(m->ExcavatormoveBtns, 1, true);
  if (secondLoad()) return;
  ops::setActive(m->ExcavatorBtns, 5, false);
  if (tutorial()) {
    ops::setActive(m->Glow, 3, false);
    ops::setActive(m->DemoTexts, 3, false);
    ops::setActive(m->DemoTexts, 4, true);
  }
}

// --- BucketTrigger (first pile) ---
void BucketTrigger::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("Particles01", &BucketTrigger::Particles01);
}

void BucketTrigger::onStart() {
  ops::setActive(T1, false);
  HitBool = false;
  ops::setActive(SandTruckCam, false);
  ops::setActive(ExcavatorCam, true);
  ops::setActive(Particles01, true);
  ops::setActive(Sand1, true);
  ops::setActive(Sand2, false);
  // Both truck beds reach the bucket's sand through this instance, so this component has to exist
  // until the second load has ended, not just the first.
  publishInstance(instance, *this);
}

void BucketTrigger::onDestroy() { releaseInstance(instance, *this); }

void BucketTrigger::onTriggerEnter(Collider& other) {
  if (!isBucket(other)) return;
  dig();
  ops::setActive(Particles01, false);
}

// --- BucketTrigger02 (second pile) ---
void BucketTrigger02::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("TruckTrigger1", &BucketTrigger02::TruckTrigger1)
      .field("TruckTrigger2", &BucketTrigger02::TruckTrigger2)
      .field("SandParticles2", &BucketTrigger02::SandParticles2)
      .field("SandDummy", &BucketTrigger02::SandDummy);
  t.op("Text6thOffFn", &BucketTrigger02::Text6thOffFn);
}

void BucketTrigger02::onStart() {
  SecondAttempCheckBool = false;
  G_ManagerMode2Lev2* m = manager("start the second load");
  if (m && tutorial()) {
    ops::setActive(m->DemoTexts, 5, true);
    ops::setAllActive(m->ExcavatorBtns, true);
    ops::setAllActive(m->Glow, false);
  }
  HitBool = false;
  RotationCheck = true;
  ops::setActive(T1, false);
  ops::setActive(SandTruckCam, false);
  ops::setActive(ExcavatorCam, true);
  ops::setActive(Sand1, true);
  ops::setActive(Sand2, false);
  ops::setActive(TruckTrigger1, false);
  if (m) {
    setLocked(m->ExcavatormoveBtns, 0, false);
    setLocked(m->ExcavatormoveBtns, 1, false);
  }
  ops::setActive(SandDummy, true);
}

void BucketTrigger02::onFrame() {
  // The base call keeps the camera watch running. It has to come before the return below, which is
  // taken in every frame once the swing back is over.
  SandPileTrigger::onFrame();
  if (!RotationCheck) return;
  bool known = false;
  const double y = bodyPose(&known);
  // A body at 0.005 is still on its way and returns here; at 0.01 it is past the limit and the
  // swing is stopped.
  if (!known || y < kSwungBack) return;
  stopSwing();
  G_ManagerMode2Lev2* m = manager("unlock the buttons at the pile");
  if (m) {
    ops::setActive(m->ExcavatormoveBtns, 0, false);
    ops::setActive(m->ExcavatormoveBtns, 1, false);
    setAllLocked(m->ExcavatorBtns, false);
    if (tutorial()) {
      ops::setActive(m->DemoTexts, 5, false);
      ops::setActive(m->DemoTexts, 6, true);
      schedule("Text6thOffFn", 6);
      SecondAttempCheckBool = true;
    }
  }
  // Cleared even when the manager is missing. If it stayed set, stopSwing() would run in every
  // frame above the limit and the body could not be swung to the truck again.
  RotationCheck = false;
  logLine("button Trueeee");
}

void BucketTrigger02::onTriggerEnter(Collider& other) {
  if (!isBucket(other)) return;
  dig();
  ops::setActive(SandParticles2, false);
  ops::setActive(TruckTrigger2, true);
}

void BucketTrigger02::Text6thOffFn() {
  if (G_ManagerMode2Lev2* m = manager("hide the second-load prompt"))
    ops::setActive(m->DemoTexts, 7, false);
}

// --- the truck beds ---
void TruckBedTrigger::describeCommon(TypeBuilder& t) {
  t.field("SandMountain", &TruckBedTrigger::SandMountain)
      .field("SandParticles", &TruckBedTrigger::SandParticles);
}

// Switches sand and sound together. The first load turns them off separately: the sand after 4 s,
// the sound after 4.5 s.
void TruckBedTrigger::setPouring(bool on) {
  setSandPart(SandParticles, on);
  effect_sounds::setSandPouring(on);
}

void TruckBedTrigger::emptyBucket() {
  if (BucketTrigger* pile = BucketTrigger::instance.get().get())
    setSandPart(pile->BucketSand, false);
  else
    logLine("truck bed: no BucketTrigger to empty the bucket; skipped");
}

// --- TruckCubeTrigger (first load) ---
void TruckCubeTrigger::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("SandTrigger1", &TruckCubeTrigger::SandTrigger1)
      .field("SandTrigger2", &TruckCubeTrigger::SandTrigger2)
      .field("vehicles", &TruckCubeTrigger::vehicles)
      .field("TextCounter", &TruckCubeTrigger::TextCounter);
  t.op("SandParticlesOffFn", &TruckCubeTrigger::SandParticlesOffFn)
      .op("SandSliderOffFn", &TruckCubeTrigger::SandSliderOffFn);
}

// The truck stays put while it is loaded.
void TruckCubeTrigger::onCreate() {
  ops::setKinematic(ops::at(vehicles, vehicleIndex()), true, ops::nameOf(vehicles, "list"));
}

void TruckCubeTrigger::onStart() {
  setSandPart(SandParticles, false);
  ops::setActive(SandMountain, false);
  ops::setActive(SandTrigger1, true);
  ops::setActive(SandTrigger2, false);
  setComponentEnabled(TextCounter, "TexUpdate", false);
}

// The entry starts everything at once, and two timers end it: the sand stops after 4 s, and after
// 4.5 s SandSliderOffFn stops the fill bar and the sound. A missing manager skips the buttons and
// the bar, but the timers still run, so the load still hands over.
void TruckCubeTrigger::onTriggerEnter(Collider& other) {
  if (!isBucket(other)) return;
  G_ManagerMode2Lev2* m = manager("run the first pour");
  if (m) {
    setLocked(m->ExcavatormoveBtns, 0, true);
    setLocked(m->ExcavatormoveBtns, 1, true);
  }
  setPouring(true);
  ops::setActive(SandMountain, true);
  schedule("SandParticlesOffFn", 4);
  if (m && tutorial()) ops::setActive(m->DemoTexts, 4, false);
  if (m) setAnimator(m->sandfill, true);
  setComponentEnabled(TextCounter, "TexUpdate", true);
  schedule("SandSliderOffFn", 4.5);
}

void TruckCubeTrigger::SandParticlesOffFn() { setSandPart(SandParticles, false); }

void TruckCubeTrigger::SandSliderOffFn() {
  G_ManagerMode2Lev2* m = manager("end the first load");
  if (m) setAnimator(m->sandfill, false);
  ops::setActive(SandTrigger1, false);
  ops::setActive(SandTrigger2, true);
  emptyBucket();
  store::Trigger_Check.set(1);
  effect_sounds::setSandPouring(false);
  // The handover above needs no manager; only the button locks below do. They leave move button 0
  // as the single unlocked one of the four touched here.
  if (!m) return;
  setLocked(m->ExcavatorBtns, 4, true);
  setLocked(m->ExcavatorBtns, 5, true);
  setLocked(m->ExcavatormoveBtns, 0, false);
  setLocked(m->ExcavatormoveBtns, 1, true);
  if (SceneObject* b = ops::at(m->ExcavatormoveBtns, 1))
    if (auto* button = b->getComponent<Button>()) {
      logLine(std::string("move button interactable: ") +
              (button->interactable ? "true" : "false"));
      logLine(std::string("move button bindings: ") + (button->bindingsEnabled ? "true" : "false"));
    }
}

// --- TruckCubeTrigger02 (second load) ---
void TruckCubeTrigger02::describe(TypeBuilder& t) {
  describeCommon(t);
  t.field("TextNew", &TruckCubeTrigger02::TextNew)
      .field("Lev2FinishPoint", &TruckCubeTrigger02::Lev2FinishPoint);
  t.op("SandSliderOffFn", &TruckCubeTrigger02::SandSliderOffFn)
      .op("WinPanelShowFn", &TruckCubeTrigger02::WinPanelShowFn);
}

void TruckCubeTrigger02::onStart() {
  setSandPart(SandParticles, false);
  ops::setActive(SandMountain, false);
  if (G_ManagerMode2Lev2* m = manager("stop the fill bar")) setAnimator(m->sandfill, false);
}

// The swing towards the truck stops over the bed.
void TruckCubeTrigger02::onFrame() {
  bool known = false;
  // bodyPose() has to run before known is read, so the operands can't be swapped. At -0.7 the
  // swing stops, at -0.6 it goes on. No flag ends this check, so both directions are cleared again
  // in every frame at or past the limit.
  if (bodyPose(&known) <= kOverTruck && known) stopSwing();
}

void TruckCubeTrigger02::onTriggerEnter(Collider& other) {
  if (!isBucket(other)) return;
  G_ManagerMode2Lev2* m = manager("run the second pour");
  if (m) {
    ops::setActive(m->ExcavatormoveBtns, 1, false);
    ops::setActive(m->ExcavatormoveBtns, 0, false);
  }
  stopSwing();
  setPouring(true);
  ops::setActive(SandMountain, true);
  if (m) setAnimator(m->sandfill, true);
  ops::setActive(TextNew, true);
  schedule("SandSliderOffFn", 5);
}

// Ends sand, sound and fill bar in one step, 5 s after the bucket's entry. The finish point
// follows 1 s later, so 6 s after the entry.
void TruckCubeTrigger02::SandSliderOffFn() {
  if (G_ManagerMode2Lev2* m = manager("end the second load")) setAnimator(m->sandfill, false);
  setPouring(false);
  emptyBucket();
  schedule("WinPanelShowFn", 1);
}

void TruckCubeTrigger02::WinPanelShowFn() { ops::setActive(Lev2FinishPoint, true); }

GW_COMPONENT(BucketTrigger);
GW_COMPONENT(BucketTrigger02);
GW_COMPONENT(TruckCubeTrigger);
GW_COMPONENT(TruckCubeTrigger02);

}  // namespace gw

#include "objectives/excavator_loading.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "frontend/tex_update.h"
#include "level/hint_manager.h"
#include "objectives/work_level_managers.h"
#include "objectives_fixture.h"
#include "vehicles/joint_controllers.h"

namespace gw::test {
namespace {

class SandLoadingTest : public ObjectivesTest {
 protected:
  // Turns a joint so that one component of its local rotation reads `c` (x, or y for the body).
  void setPose(const std::string& joint, float c, bool swing = false) {
    const float w = std::sqrt(1 - c * c);
    obj(joint)->setLocalRotation(swing ? Quat{0, c, 0, w} : Quat{c, 0, 0, w});
  }
  // The "Bucket" volume moves into (or out of) a trigger; the entry is heard this frame.
  void bucketTo(Vec3 p) {
    obj("Bucket")->setPosition(p);
    engine.step(1.0 / 60);
  }
  void bucketAway() { bucketTo({0, 1, -50}); }
  void digFirstPile() { bucketTo({0, 1, 10}); }
  bool locked(const std::string& path) const { return obj(path)->getComponent<Button>()->locked(); }
  float fill() const { return obj("Fill")->getComponent<Slider>()->value; }
  bool filling() const { return obj("Fill")->getComponent<Animator>()->enabled(); }

  // The first load up to the start of the second: dig, lift, pour, 4.5 s.
  void firstLoad() {
    digFirstPile();
    seconds(1.1);
    setPose("Arm", -0.28f);
    seconds(1.1);
    bucketTo({10, 1, 0});
    seconds(4.6);
  }
};

TEST_F(SandLoadingTest, TutorialStepsOncePerRaisedLatch) {
  start("SandLoading", 1, kExcavatorTutorialLevel);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(active("B" + std::to_string(i)), i == 2) << i;
  EXPECT_TRUE(active("G0"));
  seconds(0.2);
  EXPECT_FALSE(active("D0")) << "the first prompt waits for the level hint";
  Manager::Check2ndLevelBool = true;
  engine.step(1.0 / 60);
  EXPECT_TRUE(active("D0"));

  ExcavatorShortArm::CheckUpArmBool = true;
  engine.step(1.0 / 60);
  EXPECT_FALSE(active("B2"));
  EXPECT_TRUE(active("B1"));
  EXPECT_TRUE(active("D1"));
  EXPECT_TRUE(active("G1"));
  EXPECT_FALSE(active("G0"));
  EXPECT_FALSE(ExcavatorShortArm::CheckUpArmBool) << "the latch is consumed";
  EXPECT_FALSE(Manager::Check2ndLevelBool);

  // Two latches at once: one step per frame, arm first.
  ExcavatorArm::CheckArmDownBool = true;
  ExcavatorBucket::CheckbucketDownBool = true;
  engine.step(1.0 / 60);
  EXPECT_TRUE(active("B5"));
  EXPECT_TRUE(active("D2"));
  EXPECT_FALSE(active("D3"));
  EXPECT_TRUE(ExcavatorBucket::CheckbucketDownBool);
  engine.step(1.0 / 60);
  EXPECT_TRUE(active("D3"));
  EXPECT_TRUE(active("G3"));
  EXPECT_TRUE(active("B0"));

  // Nothing raised: nothing moves on.
  obj("D3")->setActive(false);
  seconds(0.5);
  EXPECT_FALSE(active("D3"));
}

TEST_F(SandLoadingTest, OtherLevelsSkipTheTutorialButResetTheTriggers) {
  start("SandLoading", 1, 4);
  EXPECT_TRUE(active("B0"));
  EXPECT_FALSE(active("G0"));
  EXPECT_FALSE(active("M0"));
  EXPECT_FALSE(active("M1"));
  EXPECT_TRUE(active("P1"));
  EXPECT_FALSE(active("P2"));
  EXPECT_FALSE(active("Drive"));
  ExcavatorShortArm::CheckUpArmBool = true;
  seconds(0.2);
  EXPECT_TRUE(ExcavatorShortArm::CheckUpArmBool) << "idle: the latch stays";
  EXPECT_TRUE(active("B2"));
  EXPECT_FALSE(active("D1"));
}

// The camera goes to the truck in the frame the arm's pose reaches the upper limit, and not
// before; an untagged volume digs nothing.
TEST_F(SandLoadingTest, CameraMovesInTheFrameTheArmIsUp) {
  start("SandLoading", 1, 4, 2);
  bucketTo({0, 1, -60});
  obj("Shovel")->setPosition({0, 1, 10});
  engine.step(1.0 / 60);
  EXPECT_FALSE(active("BucketSand2")) << "only the \"Bucket\" tag digs";

  digFirstPile();
  EXPECT_TRUE(active("BucketSand2"));
  EXPECT_FALSE(active("BucketSand0"));
  EXPECT_TRUE(active("Sand2"));
  EXPECT_FALSE(active("Sand1"));
  EXPECT_FALSE(active("Dust"));
  struct Pose {
    float x;
    bool moves;
  };
  for (Pose p : {Pose{-0.2770733f, false}, Pose{-0.2770734f, true}}) {
    setPose("Arm", p.x);
    engine.step(1.0 / 60);
    EXPECT_EQ(active("TruckCam"), p.moves) << p.x;
    EXPECT_EQ(active("ExcCam"), !p.moves) << p.x;
  }
  EXPECT_TRUE(logged("TruckCamOnnn"));
}

// One second after the dig only the arm-up button is usable and every joint but the arm's
// raise stops; the second pile stops the raise as well.
TEST_F(SandLoadingTest, OneSecondAfterTheDigOnlyTheArmRises) {
  start("SandLoading", 1, 4);
  digFirstPile();
  ExcavatorArm::ExcavatorUpBool = true;
  ExcavatorBucket::ExcavatorDownBool = true;
  seconds(0.9);
  EXPECT_FALSE(locked("B1"));
  EXPECT_TRUE(ExcavatorBucket::ExcavatorDownBool);
  seconds(0.2);
  EXPECT_FALSE(locked("B0"));
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(locked("B" + std::to_string(i))) << i;
  EXPECT_FALSE(ExcavatorBucket::ExcavatorDownBool);
  EXPECT_TRUE(ExcavatorArm::ExcavatorUpBool);
  EXPECT_TRUE(active("T1"));

  // Lifted: a second later the buttons over the truck.
  setPose("Arm", -0.28f);
  seconds(1.1);
  EXPECT_FALSE(active("T1"));
  EXPECT_FALSE(locked("B4"));
  EXPECT_FALSE(active("B5")) << "hidden in the first load";
  EXPECT_TRUE(active("M0"));
  EXPECT_TRUE(locked("M0"));
  EXPECT_TRUE(active("M1"));
  EXPECT_FALSE(locked("M1"));
}

// The first pour: 4 s of particles, 4.5 s of fill; then the second pile goes live, the bucket
// is empty and the key is stored. Locking the held swing button stops the swing.
TEST_F(SandLoadingTest, FirstPourTimesAndHandsOver) {
  start("SandLoading", 1, 4, 1);
  digFirstPile();
  seconds(1.1);
  setPose("Arm", -0.28f);
  seconds(1.1);
  Button* toTruck = obj("M1")->getComponent<Button>();
  toTruck->pointerDown();
  EXPECT_TRUE(ExcavatorBodyMove::ExcavatorUpBool);

  bucketTo({10, 1, 0});
  const double t0 = engine.gameTime();
  EXPECT_TRUE(locked("M1"));
  EXPECT_FALSE(ExcavatorBodyMove::ExcavatorUpBool) << "a locked button's press ends";
  EXPECT_TRUE(active("Pour1"));
  EXPECT_TRUE(active("SandSound"));
  EXPECT_TRUE(active("Heap1"));
  EXPECT_TRUE(filling());
  EXPECT_TRUE(obj("Counter")->getComponent<TexUpdate>()->enabled());

  runTo(t0 + 3.95);
  EXPECT_TRUE(active("Pour1"));
  runTo(t0 + 4.02);
  EXPECT_FALSE(active("Pour1"));
  EXPECT_TRUE(filling());
  runTo(t0 + 4.45);
  EXPECT_FALSE(active("P2"));
  runTo(t0 + 4.52);
  EXPECT_FALSE(filling());
  EXPECT_NEAR(fill(), 50, 1e-3) << "one load fills half the bar";
  EXPECT_FALSE(active("P1"));
  EXPECT_TRUE(active("P2"));
  EXPECT_FALSE(active("BucketSand1"));
  EXPECT_FALSE(active("SandSound"));
  EXPECT_EQ(store::Trigger_Check.get(), 1);
  EXPECT_FALSE(locked("M0"));
  EXPECT_TRUE(locked("B4"));
  EXPECT_TRUE(logged("move button bindings: false"));
}

// The second load: the swing back is recognised at 0.008388607, the swing towards the truck
// stops at -0.6575154, and the finish shows 6 s after the pour began.
TEST_F(SandLoadingTest, SecondLoadSwingThresholdsAndFinish) {
  start("SandLoading", 1, kExcavatorTutorialLevel);
  bucketAway();
  firstLoad();
  EXPECT_TRUE(BucketTrigger02::RotationCheck);
  EXPECT_FALSE(locked("M1")) << "the second pile unlocks both swing buttons";
  EXPECT_TRUE(active("D5"));
  // The body holds still while the test sets its pose and flags.
  obj("Body")->getComponent<ExcavatorBodyMove>()->rotationSpeed = 0;

  ExcavatorBodyMove::ExcavatorDownBool = true;
  setPose("Body", 0.0083886f, true);
  engine.step(1.0 / 60);
  EXPECT_TRUE(BucketTrigger02::RotationCheck);
  EXPECT_TRUE(active("M0"));
  setPose("Body", 0.008388607f, true);
  engine.step(1.0 / 60);
  EXPECT_FALSE(BucketTrigger02::RotationCheck);
  EXPECT_FALSE(ExcavatorBodyMove::ExcavatorDownBool);
  EXPECT_FALSE(active("M0"));
  EXPECT_FALSE(active("M1"));
  EXPECT_FALSE(locked("B3"));
  EXPECT_TRUE(active("D6"));
  EXPECT_TRUE(BucketTrigger02::SecondAttempCheckBool);
  EXPECT_TRUE(logged("button Trueeee"));

  bucketTo({0, 1, 10});
  EXPECT_TRUE(active("Bed2"));
  EXPECT_FALSE(active("Bed1"));
  bucketAway();
  seconds(1.1);
  EXPECT_FALSE(ExcavatorArm::ExcavatorUpBool) << "the second pile stops the raise too";

  setPose("Body", -0.6575f, true);
  ExcavatorBodyMove::ExcavatorUpBool = true;
  engine.step(1.0 / 60);
  EXPECT_TRUE(ExcavatorBodyMove::ExcavatorUpBool);
  setPose("Body", -0.6575154f, true);
  engine.step(1.0 / 60);
  EXPECT_FALSE(ExcavatorBodyMove::ExcavatorUpBool) << "over the truck the swing stops";

  bucketTo({10, 1, 0});
  const double t0 = engine.gameTime();
  EXPECT_TRUE(active("Counter2"));
  EXPECT_TRUE(active("Heap2"));
  runTo(t0 + 4.95);
  EXPECT_TRUE(filling());
  runTo(t0 + 5.02);
  EXPECT_FALSE(filling());
  EXPECT_NEAR(fill(), 100, 1e-3);
  EXPECT_FALSE(active("Finish"));
  runTo(t0 + 6.02);
  EXPECT_TRUE(active("Finish"));
}

}  // namespace
}  // namespace gw::test

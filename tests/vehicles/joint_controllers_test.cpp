#include "vehicles/joint_controllers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"
#include "engine/media/audio_source.h"
#include "engine/media/effect_sources.h"
#include "engine/physics/collider.h"
#include "game_scene_test.h"
#include "vehicles/effect_sounds.h"

namespace gw::test {
namespace {

enum class Measure { X, Y, LocalHeight };

// What each joint class promises, written from the player's side: which buttons, where it
// stops, what it latches on the way and what its start step resets.
struct JointCase {
  const char* type;
  const char* path;
  const char* upStart;
  const char* upStop;
  const char* downStart;
  const char* downStop;
  Shared<bool>* up;
  Shared<bool>* down;
  Measure measure;
  double upLimit;    // up steps while beyond this (below it for the lifter)
  double downLimit;  // down steps while short of this
  bool flagsKeptAcrossLoads;
  // The latch, its direction and threshold (nullptr: none).
  Shared<bool>* latch;
  bool latchOnUp;
  double latchAt;
  bool latchKeptAcrossLoads;
  std::function<Component*()> instance;  // empty: the class publishes none
};

template <class T>
std::function<Component*()> instanceOf() {
  return [] { return static_cast<Component*>(T::instance.get().get()); };
}

const std::vector<JointCase>& cases() {
  static const std::vector<JointCase> all = {
      {"ExcavatorArm", "Arm", "ExcavatorArmMoveUPStart", "ExcavatorArmMoveUPStop",
       "ExcavatorArmMoveDownStart", "ExcavatorArmMoveDownStop", &ExcavatorArm::ExcavatorUpBool,
       &ExcavatorArm::ExcavatorDownBool, Measure::X, -0.2770734f, 0.06820627f, true,
       &ExcavatorArm::CheckArmDownBool, false, 0.04829121f, true, instanceOf<ExcavatorArm>()},
      {"ExcavatorShortArm", "ShortArm", "ExcavatorShortArmMoveUPStart", "ExcavatorArmMoveUPStop",
       "ExcavatorShortArmMoveDownStart", "ExcavatorShortArmMoveDownStop",
       &ExcavatorShortArm::ExcavatorUpBool, &ExcavatorShortArm::ExcavatorDownBool, Measure::X,
       -0.49864f, 0.2294984f, false, &ExcavatorShortArm::CheckUpArmBool, true, -0.4450368f, false,
       instanceOf<ExcavatorShortArm>()},
      {"ExcavatorBucket", "Bucket", "ExcavatorBucketMoveUPStart", "ExcavatorBucketMoveUPStop",
       "ExcavatorBucketMoveDownStart", "ExcavatorBucketMoveDownStop",
       &ExcavatorBucket::ExcavatorUpBool, &ExcavatorBucket::ExcavatorDownBool, Measure::X,
       -0.129912f, 0.9994848f, false, &ExcavatorBucket::CheckbucketDownBool, false, 0.5638347f,
       true, nullptr},
      {"ExcavatorBodyMove", "Body", "ExcavatorShortArmMoveUPStart", "ExcavatorArmMoveUPStop",
       "ExcavatorShortArmMoveDownStart", "ExcavatorShortArmMoveDownStop",
       &ExcavatorBodyMove::ExcavatorUpBool, &ExcavatorBodyMove::ExcavatorDownBool, Measure::Y,
       -0.7110496f, 0.7110496f, false, nullptr, false, 0, false, instanceOf<ExcavatorBodyMove>()},
      {"LoaderArm", "LoaderArm", "LoaderArmMoveUPStart", "LoaderArmMoveUPStop",
       "LoaderArmMoveDownStart", "LoaderArmMoveDownStop", &LoaderArm::LoaderUpBool,
       &LoaderArm::LoaderDownBool, Measure::X, -0.7204616f, 0.01973128f, false, nullptr, false, 0,
       false, instanceOf<LoaderArm>()},
      {"LoaderBucket", "LoaderBucket", "LoaderBucketMoveUPStart", "LoaderBucketMoveUPStop",
       "LoaderBucketMoveDownStart", "LoaderBucketMoveDownStop", &LoaderBucket::LoaderUpBool,
       &LoaderBucket::LoaderDownBool, Measure::X, -0.3075377f, 0.9031082f, false, nullptr, false, 0,
       false, instanceOf<LoaderBucket>()},
      {"Lifter", "Mast/Lifter", "LiftUPStartFn", "LiftUPStopFn", "LiftDownStartFn",
       "LiftDownStopFn", &Lifter::LifUpBool, &Lifter::LiftDownBool, Measure::LocalHeight, 1.37,
       -0.74, false, nullptr, false, 0, false, instanceOf<Lifter>()},
  };
  return all;
}

std::string caseName(const testing::TestParamInfo<size_t>& info) {
  return cases()[info.param].type;
}

class JointFixture : public GameSceneTest {
 protected:
  JointFixture() : GameSceneTest("vehicles/fixtures") {}
  void SetUp() override {
    GameSceneTest::SetUp();
    load();
  }
  // The scene's "MachineSound" stands in for the audio manager's machine sound.
  void load() {
    ASSERT_TRUE(engine.loadNow("Joints")) << engine.lastLoadError();
    if (SceneObject* o = engine.findPath("MachineSound"))
      EffectSources::add(effect_sounds::kMachine,
                         o->getComponent<AudioSource>()->refAs<AudioSource>(), this);
  }

  SceneObject& joint(const JointCase& jc) const { return *engine.findPath(jc.path); }
  Component& component(const JointCase& jc) const {
    return *joint(jc).getComponent(std::string_view(jc.type));
  }
  void press(const JointCase& jc, const char* op) {
    const OpInfo* info = component(jc).type().op(op);
    ASSERT_NE(info, nullptr) << jc.type << " has no operation " << op;
    info->invoke(component(jc), Value{});
  }
  double pose(const JointCase& jc) const {
    SceneObject& o = joint(jc);
    switch (jc.measure) {
      case Measure::X:
        return o.localRotation().x;
      case Measure::Y:
        return o.localRotation().y;
      case Measure::LocalHeight:
        return o.localPosition().y;
    }
    return 0;
  }
  // Frames of dt until the joint stops moving; the pose after every frame.
  std::vector<double> runUntilStill(const JointCase& jc, double dt = 0.1) {
    std::vector<double> poses{pose(jc)};
    for (int i = 0; i < 2000; ++i) {
      engine.step(dt);
      poses.push_back(pose(jc));
      if (poses.size() > 3 && poses.back() == poses[poses.size() - 2] &&
          poses.back() == poses[poses.size() - 3])
        break;
    }
    return poses;
  }
  // The pose measure moves down for up steps of a turning joint and up for the lifter.
  static bool beyondUp(const JointCase& jc, double p) {
    return jc.measure == Measure::LocalHeight ? p >= jc.upLimit : p <= jc.upLimit;
  }
  static bool beyondDown(const JointCase& jc, double p) {
    return jc.measure == Measure::LocalHeight ? p <= jc.downLimit : p >= jc.downLimit;
  }
  AudioSource& sound() const {
    return *engine.findPath("MachineSound")->getComponent<AudioSource>();
  }
};

class JointTest : public JointFixture, public ::testing::WithParamInterface<size_t> {
 protected:
  const JointCase& c() const { return cases()[GetParam()]; }
};

// Holding a button steps the joint until its limit; the last step is not clamped, so it ends
// beyond the limit by less than one step, and it then stays put while the button is held.
TEST_P(JointTest, StopsWithinOneStepPastEachLimit) {
  const JointCase& jc = c();
  struct Dir {
    const char* start;
    const char* stop;
    bool up;
  };
  for (Dir d : {Dir{jc.upStart, jc.upStop, true}, Dir{jc.downStart, jc.downStop, false}}) {
    SCOPED_TRACE(d.start);
    press(jc, d.start);
    std::vector<double> poses = runUntilStill(jc);
    ASSERT_GE(poses.size(), 4u);
    const double last = poses.back();
    const size_t lastMove = poses.size() - 3;  // poses[lastMove] is the first still pose
    const double before = poses[lastMove - 1];
    auto beyond = [&](double p) { return d.up ? beyondUp(jc, p) : beyondDown(jc, p); };
    EXPECT_TRUE(beyond(last)) << "stopped short of the limit at " << last;
    EXPECT_FALSE(beyond(before)) << "stepped although already past the limit: " << before;
    const double stepSize = std::abs(poses[1] - poses[0]);
    const double limit = d.up ? jc.upLimit : jc.downLimit;
    EXPECT_LE(std::abs(last - limit), std::abs(last - before) + 1e-9);
    EXPECT_GT(stepSize, 0);
    press(jc, d.stop);
  }
}

// While up is held the down button changes nothing, also at the up limit; releasing up lets
// the held down button move the joint.
TEST_P(JointTest, UpTakesPrecedenceOverDown) {
  const JointCase& jc = c();
  press(jc, jc.upStart);
  press(jc, jc.downStart);
  const double start = pose(jc);
  engine.step(0.1);
  EXPECT_TRUE(jc.measure == Measure::LocalHeight ? pose(jc) > start : pose(jc) < start);
  std::vector<double> poses = runUntilStill(jc);
  EXPECT_TRUE(beyondUp(jc, poses.back()));
  const double atLimit = pose(jc);
  press(jc, jc.upStop);
  engine.step(0.1);
  EXPECT_TRUE(jc.measure == Measure::LocalHeight ? pose(jc) < atLimit : pose(jc) > atLimit);
}

// The latch is raised by the first step that ends past its threshold, before the limit.
class JointLatchTest : public JointTest {};

TEST_P(JointLatchTest, LatchRaisedAtItsThreshold) {
  const JointCase& jc = c();
  ASSERT_NE(jc.latch, nullptr);
  SceneObject* sandTrigger = engine.findPath("Bucket/SandTrigger");
  auto* sandCollider = sandTrigger->getComponent<BoxCollider>();
  const bool isBucket = std::string(jc.type) == "ExcavatorBucket";
  press(jc, jc.latchOnUp ? jc.upStart : jc.downStart);
  size_t checkupLines = 0, cursor = log::lineCount();
  bool latched = false;
  for (int i = 0; i < 500 && !latched; ++i) {
    const double before = pose(jc);
    engine.step(0.05);
    const double after = pose(jc);
    const bool past = jc.latchOnUp ? after < jc.latchAt : after > jc.latchAt;
    EXPECT_EQ(static_cast<bool>(*jc.latch), past) << "pose " << before << " -> " << after;
    if (isBucket) {
      EXPECT_EQ(sandCollider->enabled(), past);
      EXPECT_FALSE(sandTrigger->getComponent<SphereCollider>()->enabled())
          << "only the box collider is switched on";
    }
    for (auto& l : log::linesSince(cursor)) checkupLines += l == "Checkup True";
    latched = *jc.latch;
    if (latched) {
      EXPECT_FALSE(jc.latchOnUp ? beyondUp(jc, after) : beyondDown(jc, after))
          << "the latch comes before the limit";
    }
  }
  ASSERT_TRUE(latched);
  // The short arm logs on every step that ends past its threshold, not once.
  engine.step(0.05);
  for (auto& l : log::linesSince(cursor)) checkupLines += l == "Checkup True";
  const bool shortArm = std::string(jc.type) == "ExcavatorShortArm";
  EXPECT_EQ(checkupLines, shortArm ? 2u : 0u);
  // Nothing here lowers a latch or switches the sand trigger off again.
  press(jc, jc.latchOnUp ? jc.upStop : jc.downStop);
  press(jc, jc.latchOnUp ? jc.downStart : jc.upStart);
  runUntilStill(jc);
  EXPECT_TRUE(*jc.latch);
  if (isBucket) {
    EXPECT_TRUE(sandCollider->enabled());
  }
}

// One machine sound for every joint: a press plays it from the start, any release stops it,
// even while another joint's button is still held.
TEST_P(JointTest, AnyReleaseStopsTheSharedMachineSound) {
  const JointCase& jc = c();
  const JointCase& other = cases()[(GetParam() + 1) % cases().size()];
  press(other, other.upStart);
  EXPECT_TRUE(sound().isPlaying());
  engine.step(0.5);
  EXPECT_GT(sound().time(), 0);
  press(jc, jc.downStart);
  EXPECT_TRUE(sound().isPlaying());
  EXPECT_EQ(sound().time(), 0) << "a second press restarts the sound";
  press(jc, jc.downStop);
  EXPECT_FALSE(sound().isPlaying());
  EXPECT_TRUE(*other.up) << "the other joint is still held";
  press(jc, jc.upStart);
  press(jc, jc.upStop);
  EXPECT_FALSE(sound().isPlaying());
}

// A reload runs the start step: the flags, latch and instance are what each class makes them.
TEST_P(JointTest, StartStepAcrossAReload) {
  const JointCase& jc = c();
  *jc.up = true;
  *jc.down = true;
  if (jc.latch) *jc.latch = true;
  load();
  EXPECT_EQ(static_cast<bool>(*jc.up), jc.flagsKeptAcrossLoads);
  EXPECT_EQ(static_cast<bool>(*jc.down), jc.flagsKeptAcrossLoads);
  if (jc.latch) {
    EXPECT_EQ(static_cast<bool>(*jc.latch), jc.latchKeptAcrossLoads);
  }
  if (jc.instance) {
    EXPECT_EQ(jc.instance(), &component(jc));
  }
  if (jc.flagsKeptAcrossLoads) {
    // A joint still held when the level reloads keeps moving in the new scene.
    const double start = pose(jc);
    engine.step(0.1);
    EXPECT_NE(pose(jc), start);
  }
}

INSTANTIATE_TEST_SUITE_P(AllJoints, JointTest, ::testing::Range<size_t>(0, cases().size()),
                         caseName);
// The arm, the short arm and the bucket latch.
INSTANTIATE_TEST_SUITE_P(LatchingJoints, JointLatchTest, ::testing::Range<size_t>(0, 3), caseName);

// The loader arm reports every frame a button is held, whether or not it could step.
TEST_F(JointFixture, LoaderArmLogsEveryHeldFrame) {
  const JointCase& jc = cases()[4];
  ASSERT_STREQ(jc.type, "LoaderArm");
  auto count = [](size_t& cursor, const std::string& line) {
    int n = 0;
    for (auto& l : log::linesSince(cursor)) n += l == line;
    return n;
  };
  size_t cursor = log::lineCount();
  press(jc, jc.downStart);
  for (int i = 0; i < 50; ++i) engine.step(0.1);  // long past the down limit
  EXPECT_EQ(count(cursor, "working2"), 50);
  press(jc, jc.upStart);  // both held: only up counts
  for (int i = 0; i < 3; ++i) engine.step(0.1);
  size_t again = cursor;
  EXPECT_EQ(count(cursor, "working"), 3);
  EXPECT_EQ(count(again, "working2"), 0);
}

class LifterTest : public JointFixture {};

// The fork moves 1 unit per second of game time along the world up axis, whatever the frame
// time; its limits are on its local height.
TEST_F(LifterTest, MovesOneUnitPerSecondAlongWorldUp) {
  const JointCase& jc = cases().back();
  SceneObject* mast = engine.findPath("Mast");
  mast->setLocalScale({1, 2, 1});  // a local unit is two world units here
  press(jc, jc.upStart);
  for (double dt : {0.1, 0.02}) {
    const double worldStart = joint(jc).position().y;
    for (int i = 0; i < 5; ++i) engine.step(dt);
    EXPECT_NEAR(joint(jc).position().y - worldStart, 5 * dt, 1e-5) << dt;
  }
  runUntilStill(jc);
  // Stopped by the local height 1.37, which is 2.74 world units up.
  EXPECT_GE(joint(jc).localPosition().y, 1.37);
  EXPECT_LT(joint(jc).localPosition().y, 1.37 + 0.05 + 1e-6);
  EXPECT_EQ(Lifter::instance.get()->LifterObj.get(), engine.findPath("Mast/Lifter/Fork"));
}

TEST_F(LifterTest, TheSceneCannotGiveItASpeed) {
  SceneLoader loader(engine);
  EXPECT_THROW(loader.loadText(R"({"objects": [{"id": "l", "components": [
                          {"type": "Lifter", "rotationSpeed": 40}]}]})",
                               "FastLifter.json"),
               std::exception);
}

// A turning joint takes its speed from the scene: 30 degrees per second is twice the default.
TEST_F(JointFixture, TurningJointsUseTheirRotationSpeed) {
  const JointCase& jc = cases().front();
  auto* arm = engine.findPath("Arm")->getComponent<ExcavatorArm>();
  for (int speed : {15, 30}) {
    arm->rotationSpeed = speed;
    engine.findPath("Arm")->setLocalRotation({});
    press(jc, jc.downStart);
    engine.step(0.1);
    press(jc, jc.downStop);
    const Quat expected = Quat::axisAngle({1, 0, 0}, speed * 0.1f);
    EXPECT_NEAR(engine.findPath("Arm")->localRotation().x, expected.x, 1e-6) << speed;
  }
}

}  // namespace
}  // namespace gw::test

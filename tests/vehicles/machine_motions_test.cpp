// Cylinder ends that keep facing each other as an arm turns, a body that tips while its
// animator runs, wheels that roll and steer, and an articulated frame that bends with the
// steering.
#include "vehicles/machine_motions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/media/animator.h"
#include "platform/car_controller.h"
#include "scene_test.h"

namespace gw::test {
namespace {

class MachineMotionsTest : public SceneTest {
 protected:
  MachineMotionsTest() : SceneTest("vehicles/fixtures", 1.0 / 60) {}
  // How far off its object's forward axis `to` lies, as 1 - cos of the angle.
  float offAim(const std::string& from, const std::string& to) {
    SceneObject* a = obj(from);
    SceneObject* b = obj(to);
    Vec3 d = (b->position() - a->position()).normalized();
    return 1 - dot(a->rotation().forward(), d);
  }
};

TEST_F(MachineMotionsTest, CylinderEndsFaceEachOtherAsTheArmTurns) {
  load("Rams");
  SceneObject* pivot = obj("Base/Pivot");
  for (float pitch : {0.0f, -35.0f, 20.0f}) {
    SCOPED_TRACE(pitch);
    pivot->setLocalRotation(Quat::euler(pitch, 0, 0));
    frames(1);
    EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);
    EXPECT_LT(offAim("Base/Pivot/Rod", "Base/Barrel"), 1e-4f);
  }
  // The whole machine swung round: still aimed.
  obj("Base")->setRotation(Quat::euler(0, 120, 0));
  frames(1);
  EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);

  // At rest nothing is turned again, so nothing counts as moved.
  SceneObject* barrel = obj("Base/Barrel");
  SceneObject* rod = obj("Base/Pivot/Rod");
  frames(1);
  const uint64_t barrelAt = barrel->transformVersion(), rodAt = rod->transformVersion();
  frames(3);
  EXPECT_EQ(barrel->transformVersion(), barrelAt);
  EXPECT_EQ(rod->transformVersion(), rodAt);
  // Turned off its aim by something else, or its mount moved: aimed again on the next frame.
  barrel->setLocalRotation(Quat::euler(0, 40, 0));
  frames(1);
  EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);
  obj("Base")->setPosition({3, 0, -2});
  pivot->setLocalRotation(Quat::euler(-50, 0, 0));
  frames(1);
  EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);
  EXPECT_LT(offAim("Base/Pivot/Rod", "Base/Barrel"), 1e-4f);
}

// A cylinder is pinned to its machine: driving, turning and tilting the machine with its joints
// still leaves both ends as they were, rolled with the machine and still facing each other.
TEST_F(MachineMotionsTest, CylinderEndsRideWithTheirMachineUntouched) {
  load("Rams");
  SceneObject* base = obj("Base");
  SceneObject* barrel = obj("Base/Barrel");
  SceneObject* rod = obj("Base/Pivot/Rod");
  obj("Base/Pivot")->setLocalRotation(Quat::euler(-30, 0, 0));
  frames(1);
  const uint64_t barrelAt = barrel->localVersion(), rodAt = rod->localVersion();
  const Quat barrelTurn = barrel->localRotation();
  struct Pose {
    Vec3 at;
    Vec3 euler;  // pitch, yaw, roll
  };
  for (const Pose& p : {Pose{{5, 0, 0}, {0, 0, 0}}, Pose{{5, 0, 7}, {0, 75, 0}},
                        Pose{{-3, 1, 2}, {12, 140, -20}}, Pose{{40, 0, -9}, {-8, -60, 35}}}) {
    SCOPED_TRACE(p.euler.y);
    base->setPosition(p.at);
    base->setRotation(Quat::euler(p.euler));
    frames(1);
    EXPECT_EQ(barrel->localVersion(), barrelAt);
    EXPECT_EQ(rod->localVersion(), rodAt);
    EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);
    EXPECT_LT(offAim("Base/Pivot/Rod", "Base/Barrel"), 1e-4f);
  }
  EXPECT_TRUE(barrel->localRotation() == barrelTurn);
  // Scaled unevenly from above, the ends' directions change: aimed again.
  base->setLocalScale({1, 3, 1});
  frames(1);
  EXPECT_LT(offAim("Base/Barrel", "Base/Pivot/Rod"), 1e-4f);
  // The rod's end moved to another part: the barrel follows it there.
  base->setLocalScale({1, 1, 1});
  rod->setParent(obj("Yard"), true);
  rod->setPosition({2, 4, 6});
  frames(1);
  EXPECT_LT(offAim("Base/Barrel", "Yard/Rod"), 1e-4f);
  obj("Yard")->setPosition({-2, 0, 1});
  frames(1);
  EXPECT_LT(offAim("Base/Barrel", "Yard/Rod"), 1e-4f);
}

TEST_F(MachineMotionsTest, ABodyTipsWhileItsAnimatorRunsAndSettlesBack) {
  load("Rams");
  auto& tip = at<SwingWhileAnimated>("Body");
  auto& anim = at<Animator>("Body");
  frames(30);
  EXPECT_EQ(tip.swung(), 0) << "an animator on since the start has not been started yet";
  anim.setEnabled(false);  // the level start switches it off
  frames(2);
  anim.setEnabled(true);  // unloading
  seconds(1);
  EXPECT_NEAR(tip.swung(), -25, 1);
  seconds(2);
  EXPECT_FLOAT_EQ(tip.swung(), -50) << "stops at its angle";
  Vec3 front = obj("Body")->rotation().forward();
  EXPECT_GT(front.y, 0.7f) << "a negative angle lifts the front";
  anim.setEnabled(false);
  seconds(3);
  EXPECT_FLOAT_EQ(tip.swung(), 0);
  EXPECT_EQ(at<SwingWhileAnimated>("Idle").swung(), 0);
}

TEST_F(MachineMotionsTest, AWheelRollsWithTheMachineAndNotWhenItSlidesSideways) {
  load("Rams");
  SceneObject* cart = obj("Yard/Cart");  // facing +X
  SceneObject* wheel = obj("Yard/Cart/Wheel");
  auto& spin = at<WheelSpin>("Yard/Cart/Wheel");
  frames(1);
  Vec3 top = wheel->rotation().rotate({1, 0, 0});  // a point on the tread, in the wheel's frame
  const Vec3 topLocal = wheel->rotation().conjugate().rotate({0, 1, 0});  // the tread's top
  cart->setPosition({kPi / 8, 0, 0});  // an eighth of the tread's length forward
  frames(1);
  EXPECT_NEAR(spin.turned(), 45, 0.01);
  Vec3 after = wheel->rotation().rotate({1, 0, 0});
  EXPECT_NEAR(dot(top, after), std::cos(45 * kDegToRad), 1e-3) << "it turned about its axle";
  EXPECT_GT(dot(wheel->rotation().rotate(topLocal), cart->rotation().forward()), 0.6f)
      << "its top rolled forward";
  EXPECT_NEAR(dot(wheel->rotation().up(), cart->rotation().right()), -1, 1e-4)
      << "the axle stays across the machine";
  cart->setPosition({kPi / 8, 0, 3});  // sideways
  frames(1);
  EXPECT_NEAR(spin.turned(), 45, 0.01);
  cart->setPosition({0, 0, 3});  // back
  frames(1);
  EXPECT_NEAR(spin.turned(), 0, 0.01);
}

TEST_F(MachineMotionsTest, ASteeredWheelTurnsWithTheSteeringAndAFixedOneDoesNot) {
  load("Rams");
  auto& car = at<CarController>("Yard/Cart");
  SceneObject* front = obj("Yard/Cart/Front");
  frames(1);
  car.setInput(0, 1);  // full right
  frames(1);
  EXPECT_FLOAT_EQ(at<WheelSpin>("Yard/Cart/Front").steered(), 30);
  EXPECT_FLOAT_EQ(at<WheelSpin>("Yard/Cart/Wheel").steered(), 0);
  // The axle swings with the wheel: rolling straight ahead now needs the wheel's heading.
  Vec3 axle = front->rotation().up();
  EXPECT_NEAR(dot(axle, obj("Yard/Cart")->rotation().right()), -std::cos(30 * kDegToRad), 1e-4);
  car.setInput(0, -0.5f);
  frames(1);
  EXPECT_FLOAT_EQ(at<WheelSpin>("Yard/Cart/Front").steered(), -15);
  EXPECT_NEAR(dot(front->rotation().up(), obj("Yard/Cart")->rotation().right()),
              -std::cos(15 * kDegToRad), 1e-4);
}

TEST_F(MachineMotionsTest, AnArticulatedFrameBendsWithTheSteeringAtItsOwnPace) {
  load("Rams");
  auto& car = at<CarController>("Yard/Cart");
  auto& front = at<HitchBend>("Yard/Cart/FrontHalf");
  auto& rear = at<HitchBend>("Yard/Cart/RearHalf");
  const Vec3 right = obj("Yard/Cart")->rotation().right();
  auto sideways = [&](const char* half) { return dot(obj(half)->rotation().forward(), right); };
  frames(1);
  car.setInput(0, 1);  // full right
  seconds(0.25);
  EXPECT_NEAR(front.bent(), 15, 1) << "a bend takes its time";
  seconds(1);
  EXPECT_FLOAT_EQ(front.bent(), 30);
  EXPECT_FLOAT_EQ(rear.bent(), -30);
  EXPECT_NEAR(sideways("Yard/Cart/FrontHalf"), 0.5f, 1e-4) << "the front turns into the turn";
  EXPECT_NEAR(sideways("Yard/Cart/RearHalf"), -0.5f, 1e-4) << "the rear swings the other way";
  EXPECT_NEAR(dot(obj("Yard/Cart/FrontHalf")->rotation().up(), obj("Yard/Cart")->rotation().up()),
              1, 1e-5)
      << "about the hitch pin only";
  car.setInput(0, -0.5f);
  seconds(1.5);
  EXPECT_FLOAT_EQ(front.bent(), -15);
  // A machine that is not driven keeps its bend whatever the steering says.
  car.setEnabled(false);
  car.setInput(0, 1);
  seconds(1);
  EXPECT_FLOAT_EQ(front.bent(), -15);
  car.setEnabled(true);
  car.setInput(0, 0);
  seconds(1);
  EXPECT_FLOAT_EQ(front.bent(), 0);
  EXPECT_NEAR(sideways("Yard/Cart/FrontHalf"), 0, 1e-5) << "straight again";
}

}  // namespace
}  // namespace gw::test

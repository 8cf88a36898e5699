#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "platform/car_controller.h"
#include "platform/drive_input.h"
#include "platform_fixture.h"

namespace gw::test {
namespace {

class CarTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    load("Drive");
    car = engine.findPath("Car");
    controller = car->getComponent<CarController>();
    body = car->getComponent<RigidBody>();
    seconds(0.5);  // settle on the ground
  }
  SceneObject* car = nullptr;
  CarController* controller = nullptr;
  RigidBody* body = nullptr;
};

TEST_F(CarTest, ScriptedThrottleDrivesToAPointOnTheGround) {
  Vec3 start = car->position();
  Vec3 target = start + Vec3{0, 0, 30};
  DriveInput::setScripted(1, 0);
  double t = 0;
  while (distance(car->position(), target) > 2 && t < 10) {
    engine.step(1.0 / 60);
    t += 1.0 / 60;
  }
  EXPECT_LT(distance(car->position(), target), 2) << "stuck at z=" << car->position().z;
  // Five units/s^2 up to 10 units/s: about 4 s for 30 units; never past the limit.
  EXPECT_LT(t, 5.5);
  EXPECT_LE(controller->speed(), controller->maxSpeed + 1e-3f);
  EXPECT_NEAR(car->position().y, start.y, 0.2);  // stays on the ground, upright
  EXPECT_NEAR(car->rotation().up().y, 1, 1e-3);
}

TEST_F(CarTest, AWallStopsTheCarAndItDoesNotPushThrough) {
  SceneObject* wall = engine.createObject("Wall");
  wall->setPosition({0, 1.5f, 15});
  wall->addComponent<BoxCollider>()->size = {20, 3, 1};
  DriveInput::setScripted(1, 0);
  seconds(5);
  // Nose (2 units ahead of the centre) at the wall's face, not through it.
  EXPECT_LT(car->position().z, 14.5f - 2 + 0.3f);
  EXPECT_GT(car->position().z, 10);
  EXPECT_LT(controller->speed(), 1) << "the controller should feel the wall";
}

TEST_F(CarTest, HittingAWallHardCrashesOnceAndAGentleTouchDoesNot) {
  struct Case {
    float throttle;
    size_t crashes;
  } cases[] = {{1, 1}, {0.15f, 0}};
  for (const Case& c : cases) {
    SetUp();
    auto* motor = car->addComponent<AudioSource>();
    SceneObject* wall = engine.createObject("Wall");
    wall->setPosition({0, 1.5f, 15});
    wall->addComponent<BoxCollider>()->size = {20, 3, 1};
    DriveInput::setScripted(c.throttle, 0);
    seconds(c.throttle < 1 ? 14 : 5);
    DriveInput::clearScripted();
    std::vector<std::string> shots = motor->takeOneShots();
    EXPECT_EQ(std::count(shots.begin(), shots.end(), CarController::kCrashClip), long(c.crashes))
        << "throttle " << c.throttle << ", stopped at z " << car->position().z;
  }
}

TEST_F(CarTest, SteeringTurnsWhileMovingButNotOnTheSpot) {
  DriveInput::setScripted(0, 1);
  seconds(1);
  EXPECT_NEAR(angleBetween(car->rotation(), Quat{}), 0, 0.5) << "turned standing still";

  DriveInput::setScripted(1, 1);
  seconds(1.5);
  Vec3 fwd = car->rotation().forward();
  EXPECT_GT(fwd.x, 0.3f) << "steering right should turn the nose towards +X";
  EXPECT_GT(car->position().x, 0.5f);

  // Reversing with the wheel the same way turns the other way round.
  DriveInput::setScripted(-1, 1);
  for (int i = 0; i < 600 && controller->speed() >= 0; ++i) engine.step(1.0 / 60);
  ASSERT_LT(controller->speed(), 0);
  float yawBefore = car->eulerAngles().y;
  seconds(1);
  float yawAfter = car->eulerAngles().y;
  EXPECT_LT(wrapDegrees(yawAfter - yawBefore + 180) - 180, 0);
}

TEST_F(CarTest, BrakesThenReversesAndHonoursALoweredLimit) {
  DriveInput::setScripted(1, 0);
  seconds(2);
  float fast = controller->speed();
  ASSERT_GT(fast, 5);
  DriveInput::setScripted(-1, 0);
  seconds(0.25);
  EXPECT_LT(controller->speed(), fast - 2);  // brake force, faster than coasting
  seconds(4);
  EXPECT_NEAR(controller->speed(), -controller->reverseSpeed, 0.2);

  // A wall hit sets the limit to 0: the vehicle stops at once and will not move.
  DriveInput::setScripted(1, 0);
  seconds(1);
  controller->setMaxSpeed(0);
  seconds(0.5);
  EXPECT_NEAR(body->velocity().length(), 0, 0.05);
  Vec3 at = car->position();
  seconds(1);
  EXPECT_LT(distance(car->position(), at), 0.05);
}

TEST_F(CarTest, DisabledControllerLeavesTheVehicleToPhysics) {
  DriveInput::setScripted(1, 0);
  seconds(2);
  controller->setEnabled(false);
  body->setKinematic(true);  // as the parking stops do
  Vec3 at = car->position();
  seconds(1);
  EXPECT_LT(distance(car->position(), at), 0.01);
  controller->acceptInput = false;  // ignores the shared input, uses its own
  controller->setEnabled(true);
  body->setKinematic(false);
  seconds(1);
  EXPECT_LT(controller->speed(), 1);
  controller->setInput(1, 0);
  seconds(1);
  EXPECT_GT(controller->speed(), 3);
}

TEST_F(CarTest, MotorSoundFollowsTheModeAndTheSpeed) {
  auto* motor = car->addComponent<AudioSource>();
  motor->loop = true;
  engine.step(1.0 / 60);
  EXPECT_TRUE(motor->isPlaying());
  float idle = motor->volume, idlePitch = motor->pitch;
  DriveInput::setScripted(1, 0);
  seconds(2);
  EXPECT_GT(motor->volume, idle + 0.2f);
  EXPECT_GT(motor->pitch, idlePitch + 0.4f) << "the note rises with speed";
  // The same speed with the foot off: the load goes, the note drops a little.
  float working = motor->pitch;
  DriveInput::setScripted(0, 0);
  engine.step(1.0 / 60);
  EXPECT_LT(motor->pitch, working * 0.9f);
  EXPECT_EQ(motor->takeOneShots().size(), 0u) << "no beeper going forwards";

  // Braking (under a second), then reversing: a beep as it starts and then once a second.
  DriveInput::setScripted(-1, 0);
  seconds(4);
  std::vector<std::string> beeps = motor->takeOneShots();
  EXPECT_GE(beeps.size(), 3u);
  EXPECT_LE(beeps.size(), 4u);
  for (const std::string& b : beeps) EXPECT_EQ(b, CarController::kReverseBeepClip);

  controller->setMotorSoundMode(CarController::kSoundOff);
  engine.step(1.0 / 60);
  EXPECT_FALSE(motor->isPlaying());
  seconds(0.5);
  EXPECT_FALSE(motor->isPlaying()) << "mode 3 must stay silent while driving";
  controller->setMotorSoundMode(CarController::kSoundSingleSource);
  engine.step(1.0 / 60);
  EXPECT_TRUE(motor->isPlaying());
  controller->setEnabled(false);
  EXPECT_FALSE(motor->isPlaying());
}

}  // namespace
}  // namespace gw::test

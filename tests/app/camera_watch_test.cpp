#include "app/camera_watch.h"

#include <gtest/gtest.h>

#include "engine/core/player_input.h"
#include "engine/core/reflection.h"
#include "engine/media/camera.h"
#include "engine/physics/physics_world.h"
#include "platform/car_controller.h"
#include "scene_test.h"

namespace gw {
namespace {

class CameraWatchTest : public test::SceneTest {
 protected:
  CameraWatchTest() : SceneTest("", 1.0 / 60) {}
  void TearDown() override {
    PlayerInput::releaseAxes();
    SceneTest::TearDown();
  }
  PhysicsWorld world{engine};
};

// Counts driving frames only, and of those the ones whose picture has the machine in the middle;
// a camera looking away, or none at all, frames nothing.
TEST_F(CameraWatchTest, CountsTheDrivingFramesThatShowTheMachineInTheMiddle) {
  SceneObject* car = engine.createObject("Car");
  car->addComponent<CarController>();
  SceneObject* eye = engine.createObject("Eye");
  eye->addComponent<Camera>();
  eye->setPosition({0, 3, -10});  // behind, looking along +Z at the car
  CameraWatch watch;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.step(1.0 / 60);
      watch.frame(engine);
    }
  };
  run(30);  // standing, no pedal: not driving
  EXPECT_EQ(watch.drivingFrames(), 0);

  PlayerInput::setAxis(PlayerInput::kThrottle, 1);
  run(20);
  EXPECT_EQ(watch.drivingFrames(), 20);
  EXPECT_EQ(watch.framedFrames(), 20);

  eye->setEulerAngles({0, 90, 0});  // looking off to the side
  run(10);
  EXPECT_EQ(watch.drivingFrames(), 30);
  EXPECT_EQ(watch.framedFrames(), 20);
  EXPECT_NE(watch.summary().find("in 20 of 30 driving frames (66.7 %)"), std::string::npos)
      << watch.summary();

  eye->setActive(false);  // no camera at all
  run(5);
  EXPECT_EQ(watch.drivingFrames(), 35);
  EXPECT_EQ(watch.framedFrames(), 20);

  // Paused: time stands still, nobody drives.
  eye->setActive(true);
  engine.setTimeScale(0);
  run(5);
  EXPECT_EQ(watch.drivingFrames(), 35);
}

}  // namespace
}  // namespace gw

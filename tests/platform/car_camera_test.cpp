#include "platform/car_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "platform_fixture.h"

namespace gw::test {
namespace {

// Where a world point lands on a 16:9 screen with a 60 degree vertical view, as 0..1 of its
// width and height (0.5 is the middle); false when it is behind the camera.
bool screenPoint(const SceneObject& cam, Vec3 world, float& sx, float& sy) {
  Vec3 v = cam.rotation().conjugate().rotate(world - cam.position());
  if (v.z <= 0.01f) return false;
  const float tanHalf = std::tan(30.0f * kDegToRad), aspect = 16.0f / 9.0f;
  sx = 0.5f + 0.5f * v.x / (v.z * tanHalf * aspect);
  sy = 0.5f - 0.5f * v.y / (v.z * tanHalf);
  return true;
}

class CarCameraTest : public PlatformTest {};

// A drive with sharp turns, a U-turn and a reverse: the machine stays in the middle 60 % of
// the screen, the camera keeps its distance (it swings round, never cuts through the
// machine) and stays above the ground.
TEST_F(CarCameraTest, KeepsTheMachineInViewThroughTurnsAndReversing) {
  SceneObject* car = engine.createObject("Car");
  auto* cam = engine.createObject("Cam")->addComponent<CarCamera>();
  cam->distance = 10;
  cam->height = 4.5f;
  cam->lookHeight = 1.5f;
  cam->setTarget(car);
  engine.step(1.0 / 60);

  struct Leg {
    float seconds, speed, turnRate;  // units and degrees per second
  };
  const Leg legs[] = {{2, 8, 0},  {1.5f, 8, 90}, {1, 8, 0}, {2, 6, -180},
                      {2, -4, 0}, {1, -4, 60},   {2, 10, 0}};
  const float dt = 1.0f / 60;
  Vec3 pos{};
  float heading = 0;
  int frames = 0, inMiddle = 0;
  for (const Leg& leg : legs)
    for (int i = 0; i < int(leg.seconds / dt); ++i) {
      heading += leg.turnRate * dt;
      pos = pos + Vec3{std::sin(heading * kDegToRad), 0, std::cos(heading * kDegToRad)} *
                      (leg.speed * dt);
      car->setPosition(pos);
      car->setEulerAngles({0, heading, 0});
      engine.step(dt);
      ++frames;
      float sx = 0, sy = 0;
      Vec3 centre = pos + Vec3{0, 1, 0};
      if (screenPoint(cam->object(), centre, sx, sy) && sx > 0.2f && sx < 0.8f && sy > 0.2f &&
          sy < 0.8f)
        ++inMiddle;
      Vec3 off = cam->object().position() - pos;
      float flat = std::sqrt(off.x * off.x + off.z * off.z);
      ASSERT_GT(flat, 0.7f * cam->distance) << "frame " << frames;
      ASSERT_LT(flat, 1.3f * cam->distance) << "frame " << frames;
      ASSERT_GE(cam->object().position().y, cam->minHeight) << "frame " << frames;
    }
  EXPECT_EQ(inMiddle, frames);
}

// The camera eases into place after a turn instead of snapping, and settles behind.
TEST_F(CarCameraTest, EasesBehindAfterATurnAndStaysAboveTheGround) {
  SceneObject* car = engine.createObject("Car");
  auto* cam = engine.createObject("Cam")->addComponent<CarCamera>();
  cam->setTarget(car);
  engine.step(1.0 / 60);
  car->setEulerAngles({0, 90, 0});  // facing +X: behind is -X
  seconds(1.0 / 60);
  EXPECT_LT(cam->object().position().x, -0.01f);
  EXPECT_GT(cam->object().position().x, -cam->distance * 0.5f);
  seconds(3);
  EXPECT_NEAR(cam->object().position().x, -cam->distance, 0.05f);
  EXPECT_NEAR(cam->object().position().z, 0, 0.05f);

  // Turned right round at once: the camera swings round the machine, never across it.
  car->setEulerAngles({0, 270, 0});
  float closest = cam->distance;
  for (int i = 0; i < 180; ++i) {
    seconds(1.0 / 60);
    Vec3 off = cam->object().position() - car->position();
    closest = std::min(closest, std::sqrt(off.x * off.x + off.z * off.z));
  }
  EXPECT_GT(closest, 0.9f * cam->distance);
  EXPECT_NEAR(cam->object().position().x, cam->distance, 0.05f);

  // Below a low camera height (a machine in a pit) the camera stays above the ground.
  cam->height = 0;
  car->setPosition({0, -2, 0});
  seconds(3);
  EXPECT_NEAR(cam->object().position().y, cam->minHeight, 1e-3);
  EXPECT_GT(dot(cam->object().rotation().forward(), Vec3{-1, 0, 0}), 0.5f);
}

// Settled behind a machine that stands, the camera moved from outside eases back from where it
// was put, looking at the machine all the way, and settles where it was.
TEST_F(CarCameraTest, MovedWhileTheMachineStandsItEasesBackFromWhereItWasPut) {
  SceneObject* car = engine.createObject("Car");
  auto* cam = engine.createObject("Cam")->addComponent<CarCamera>();
  cam->setTarget(car);
  seconds(3);
  const Vec3 settled = cam->object().position();
  EXPECT_NEAR(settled.z, -cam->distance, 0.05f);

  cam->object().setPosition({6, 5, 0});
  seconds(1.0 / 60);
  const Vec3 eased = cam->object().position();
  EXPECT_GT(distance(eased, {6, 5, 0}), 0.01f);
  EXPECT_GT(distance(eased, settled), 1.0f);
  const Vec3 look = car->position() + Vec3{0, cam->lookHeight, 0};
  EXPECT_GT(dot(cam->object().rotation().forward(), (look - eased).normalized()), 0.9999f);
  seconds(3);
  EXPECT_NEAR(distance(cam->object().position(), settled), 0, 0.05f);
}

// A building behind the machine: the camera stops in front of its wall, looking at the machine,
// and eases back out to its distance once the way is clear.
TEST_F(CarCameraTest, StopsShortOfAWallBehindTheMachineAndEasesBackOut) {
  SceneObject* building = engine.createObject("Building");
  building->setPosition({0, 5, -6});
  building->addComponent<BoxCollider>()->size = {20, 10, 2};  // its face at z = -5
  SceneObject* car = engine.createObject("Car");
  auto* cam = engine.createObject("Cam")->addComponent<CarCamera>();
  cam->setTarget(car);  // wants to stand 8 behind, at z = -8: inside the building
  seconds(1);
  const Vec3 at = cam->object().position();
  EXPECT_GT(at.z, -5 + cam->clearance - 1e-3f);
  EXPECT_LT(at.z, -3.0f);  // no closer than needed
  EXPECT_GT(dot(cam->object().rotation().forward(), Vec3{0, 0, 1}), 0.8f);

  // The building gone: back to the full distance, eased, not in one jump.
  building->getComponent<BoxCollider>()->setEnabled(false);
  seconds(1.0 / 60);
  EXPECT_LT(-cam->object().position().z, cam->distance - 0.5f);
  seconds(3);
  EXPECT_NEAR(-cam->object().position().z, cam->distance, 0.05f);
  building->getComponent<BoxCollider>()->setEnabled(true);

  // With no clearance asked for, it goes where it wants, wall or not.
  cam->clearance = 0;
  cam->snap();
  EXPECT_NEAR(cam->object().position().z, -cam->distance, 1e-3f);
}

}  // namespace
}  // namespace gw::test

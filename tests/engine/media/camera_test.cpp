/*
 * Checks how the engine picks its active camera and main light, and how a lens with keepVerticals
 * on projects the world. The selection cases build objects in code, query, then disable,
 * deactivate or destroy the current winner to expose the next one. The lens case takes the level
 * rotation and shift from cameraLens, then asks viewPoint where world points land in the picture.
 */
#include "engine/media/camera.h"

#include "engine/media/camera_view.h"
#include "engine/media/light.h"
#include "media_fixture.h"

namespace gw::test {
namespace {

TEST_F(MediaTest, ActiveCameraIsTheLiveEnabledOneOfHighestDepth) {
  EXPECT_EQ(activeCamera(engine), nullptr);
  auto make = [&](const char* name, float depth) {
    Camera* c = engine.createObject(name)->addComponent<Camera>();
    c->depth = depth;
    return c;
  };
  Camera* main = make("Main", 0);
  Camera* first = make("Excavator", 2);
  Camera* second = make("Truck", 2);
  Camera* low = make("Map", -1);
  EXPECT_EQ(activeCamera(engine), first) << "ties go to the first in scene order";
  first->setEnabled(false);
  EXPECT_EQ(activeCamera(engine), second);
  second->object().setActive(false);
  EXPECT_EQ(activeCamera(engine), main);
  // With both depth 2 cameras out of the running, losing Main leaves Map, whose depth of -1 must
  // still win: a negative depth does not rule a camera out.
  main->object().destroy();
  engine.step(0.1);
  EXPECT_EQ(activeCamera(engine), low);
}

TEST_F(MediaTest, AShiftedLensKeepsTheAimInTheMiddleAndVerticalsUpright) {
  Camera* cam = engine.createObject("Cam")->addComponent<Camera>();
  cam->object().setPosition({2, 6, -10});
  const float aspect = 16.0f / 9;
  struct Case {
    Vec3 euler;
    float shift;  // expected: the tangent of the pitch, up positive
  };
  // Positive pitch looks down, so 20 degrees gives -tan 20 = -0.364, while -15 looks up and gives
  // 0.268. The yaw must not affect the shift.
  const Case cases[] = {{{20, 35, 0}, -0.364f}, {{-15, -80, 0}, 0.268f}, {{0, 10, 0}, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.euler.x);
    cam->object().setRotation(Quat::euler(k.euler.x, k.euler.y, k.euler.z));
    const Vec3 aim = cam->object().position() + cam->object().rotation().forward() * 12;
    cam->keepVerticals = true;
    CameraLens lens = cameraLens(*cam);
    EXPECT_NEAR(lens.shift, k.shift, 1e-3f);
    EXPECT_NEAR(lens.rotation.forward().y, 0, 1e-5f) << "the view itself is level";
    auto mid = viewPoint(*cam, aim, aspect);
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->x, 0.5f, 1e-4f);
    EXPECT_NEAR(mid->y, 0.5f, 1e-4f);
    // A building's edge off to the side: foot and top in one screen column.
    const Vec3 side = aim + lens.rotation.right() * 9;
    auto foot = viewPoint(*cam, side, aspect), top = viewPoint(*cam, side + Vec3{0, 25, 0}, aspect);
    ASSERT_TRUE(foot && top);
    EXPECT_NEAR(foot->x, top->x, 1e-4f);
    // Screen y grows downwards, so the higher point has the smaller y.
    EXPECT_LT(top->y, foot->y);
  }
  // Straight down there is no level view to shift from: the plain picture.
  cam->object().setRotation(Quat::euler(90, 0, 0));
  EXPECT_EQ(cameraLens(*cam).shift, 0);
}

TEST_F(MediaTest, MainLightIsTheFirstLiveEnabledOne) {
  EXPECT_EQ(mainLight(engine), nullptr);
  Light* a = engine.createObject("Sun")->addComponent<Light>();
  Light* lamp = engine.createObject("Lamp")->addComponent<Light>();
  lamp->kind = "point";
  // Fill is created after Lamp, so with Sun off a plain first-enabled pick would return the point
  // light.
  Light* b = engine.createObject("Fill")->addComponent<Light>();
  EXPECT_EQ(mainLight(engine), a);
  a->setEnabled(false);
  EXPECT_EQ(mainLight(engine), b) << "a lamp is never the sun";
}

}  // namespace
}  // namespace gw::test

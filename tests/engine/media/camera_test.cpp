#include "engine/media/camera.h"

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
  main->object().destroy();
  engine.step(0.1);
  EXPECT_EQ(activeCamera(engine), low);
}

TEST_F(MediaTest, MainLightIsTheFirstLiveEnabledOne) {
  EXPECT_EQ(mainLight(engine), nullptr);
  Light* a = engine.createObject("Sun")->addComponent<Light>();
  Light* lamp = engine.createObject("Lamp")->addComponent<Light>();
  lamp->kind = "point";
  Light* b = engine.createObject("Fill")->addComponent<Light>();
  EXPECT_EQ(mainLight(engine), a);
  a->setEnabled(false);
  EXPECT_EQ(mainLight(engine), b) << "a lamp is never the sun";
}

}  // namespace
}  // namespace gw::test

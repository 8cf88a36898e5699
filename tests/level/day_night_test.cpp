// The gameplay scene's time of day, from the choice stored on the main menu.
#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "game_scene_test.h"
#include "level/day_night_look.h"
#include "store/keys.h"

namespace gw::test {
namespace {

class DayNight : public GameSceneTest {
 protected:
  DayNight() : GameSceneTest("level/fixtures") {}
  SceneObject& obj(const char* path) {
    SceneObject* o = engine.findPath(path);
    if (!o) throw std::runtime_error(std::string("no object at ") + path);
    return *o;
  }
};

TEST_F(DayNight, ByDayTheSceneKeepsItsOwnLight) {
  for (int stored : {-1, 0, 7}) {  // nothing stored, day, and a value the menu never writes
    if (stored >= 0) store::DayOrNight.set(stored);
    load("Night");
    engine.step(0.1);
    EXPECT_FALSE(at<DayNightLook>("DayNight").night()) << stored;
    EXPECT_FLOAT_EQ(at<Light>("Sun").intensity, 1);
    EXPECT_FALSE(obj("Floodlight").activeSelf());
    EXPECT_EQ(at<DayNightLook>("DayNight").headlights(), nullptr);
  }
}

TEST_F(DayNight, ByNightTheSkyDarkensTheLampsLightAndTheDrivenMachineGetsHeadlights) {
  store::DayOrNight.set(1);
  load("Night");
  engine.step(0.1);
  auto& look = at<DayNightLook>("DayNight");
  ASSERT_TRUE(look.night());
  EXPECT_EQ(at<Camera>("Camera").clearColor, look.nightSky);
  EXPECT_FLOAT_EQ(at<Light>("Sun").intensity, look.moonIntensity);
  EXPECT_EQ(at<Light>("Sun").ambient, look.nightAmbient);
  EXPECT_TRUE(obj("Floodlight").activeInHierarchy());

  SceneObject* pair = look.headlights();
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->parent(), &obj("Digger"));
  // At the front of the digger's body (its box reaches 3.5 m ahead), facing ahead.
  EXPECT_NEAR(pair->localPosition().z, 3.5f, 1e-4f);
  ASSERT_EQ(pair->children().size(), 2u);
  for (SceneObject* lamp : pair->children()) {
    Light* l = lamp->getComponent<Light>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->spot());
    EXPECT_GT(lamp->rotation().forward().z, 0.9f);
    EXPECT_LT(lamp->rotation().forward().y, 0) << "aimed at the ground ahead";
  }
  EXPECT_NE(pair->children()[0]->position().x, pair->children()[1]->position().x);

  // The rig moves to the truck (a level restarts with another machine): so do the lights.
  obj("Digger/Rig").setParent(&obj("Truck"), false);
  engine.step(0.1);
  EXPECT_EQ(look.headlights(), pair) << "the same pair, moved";
  EXPECT_EQ(pair->parent(), &obj("Truck"));
  EXPECT_NEAR(pair->localPosition().z, 2.0f, 1e-4f) << "a machine without a body box";
}

}  // namespace
}  // namespace gw::test

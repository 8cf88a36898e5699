#include "platform/mini_map.h"

#include <string>

#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"
#include "engine/persist/prefs.h"
#include "engine/ui/ui_rect.h"
#include "platform_fixture.h"

namespace gw::test {
namespace {

// A 200 x 100 map over 50 world units (4 canvas units per world unit) with a 20 x 20 dot:
// the dot's centre can go 90 across and 40 up or down before it meets an edge.
class MiniMapDotTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    car = engine.createObject("Car");
    centre = engine.createObject("Centre");
    centre->setPosition({100, 0, -20});
    dotObj = engine.createObject("Dot");
    rect = dotObj->addComponent<UiRect>();
    rect->size = {20, 20};
    map = engine.createObject("Map")->addComponent<MiniMap>();
    map->dot = dotObj->ref();
    map->mapSize = {200, 100};
    map->worldSpan = 50;
    map->worldCentre = centre->ref();
    map->setTarget(car);
  }
  Vec2 dotAt(Vec3 world) {
    car->setPosition(world);
    engine.step(1.0 / 60);
    return rect->offset;
  }
  SceneObject* car = nullptr;
  SceneObject* centre = nullptr;
  SceneObject* dotObj = nullptr;
  UiRect* rect = nullptr;
  MiniMap* map = nullptr;
};

TEST_F(MiniMapDotTest, DotShowsTheTargetAroundTheCentreAndStaysInside) {
  struct Case {
    Vec3 world;
    Vec2 offset;
    const char* what;
  };
  for (auto [world, offset, what] : {
           Case{{100, 5, -20}, {0, 0}, "on the centre (height ignored)"},
           Case{{105, 0, -20}, {20, 0}, "east is right"},
           Case{{100, 0, -15}, {0, -20}, "north (+z) is up, UI y grows down"},
           Case{{90, 0, -25}, {-40, 20}, "south-west"},
           Case{{200, 0, -20}, {90, 0}, "far east: held at the right edge"},
           Case{{100, 0, -200}, {0, 40}, "far south: held at the bottom edge"},
           Case{{-500, 0, 500}, {-90, -40}, "far north-west: held in the corner"},
       }) {
    Vec2 got = dotAt(world);
    EXPECT_NEAR(got.x, offset.x, 1e-3) << what;
    EXPECT_NEAR(got.y, offset.y, 1e-3) << what;
  }
}

TEST_F(MiniMapDotTest, CentreFollowsTheChosenLevelOrFallsBackToThePoint) {
  // Without a centre object the fixed point is the centre.
  map->worldCentre = ObjectRef();
  map->worldCentrePoint = {10, 0, 10};
  EXPECT_NEAR(dotAt({15, 0, 10}).x, 20, 1e-3);

  // At start the centre comes from the list entry the stored level names.
  Prefs store;
  setPrefs(&store);
  store.setInt("CurrentLevels", 1);
  auto* a = engine.createObject("LevelA");
  auto* b = engine.createObject("LevelB");
  b->setPosition({-30, 0, 0});
  auto* map2 = engine.createObject("Map2")->addComponent<MiniMap>();
  map2->dot = dotObj->ref();
  map2->mapSize = {200, 100};
  map2->worldSpan = 50;
  map2->worldCentres = {a->ref(), b->ref()};
  map2->worldCentreIndexKey = "CurrentLevels";
  map->dot = ObjectRef();  // only the second map moves the dot now
  map2->setTarget(car);
  EXPECT_NEAR(dotAt({-25, 0, 0}).x, 20, 1e-3);
  EXPECT_EQ(map2->worldCentre.get(), b);

  // A destroyed dot or target leaves the map running without a crash.
  b->destroy();
  dotObj->destroy();
  engine.step(1.0 / 60);
  car->destroy();
  engine.step(1.0 / 60);
  setPrefs(nullptr);
}

// The map's turn follows its settings and the target's turn even while the target stands.
TEST_F(MiniMapDotTest, TheMapTurnFollowsItsSettingsWhileTheTargetStands) {
  SceneObject& m = map->object();
  map->fixedRotation = {90, 30, 0};
  engine.step(1.0 / 60);
  const Quat fixed = m.rotation();
  // A target that stands unturned still turns the map to its own (zero) yaw, not the fixed one.
  map->rotateWithTarget = true;
  engine.step(1.0 / 60);
  EXPECT_GT(angleBetween(m.rotation(), fixed), 10);
  const Quat unturned = m.rotation();
  car->setEulerAngles({0, 45, 0});
  engine.step(1.0 / 60);
  EXPECT_NEAR(angleBetween(m.rotation(), unturned), 45, 0.1f);
  map->rotateWithTarget = false;
  engine.step(1.0 / 60);
  EXPECT_LT(angleBetween(m.rotation(), fixed), 1e-3f);
  map->fixedRotation = {90, 0, 0};
  engine.step(1.0 / 60);
  EXPECT_GT(angleBetween(m.rotation(), fixed), 10);
}

TEST_F(MiniMapDotTest, BadMapSettingsAreRejectedWithTheObjectAndField) {
  struct Case {
    const char* fields;
    const char* says;
  };
  for (auto [fields, says] : {
           Case{R"("worldSpan": 0)", "worldSpan"},
           Case{R"("mapSize": [-1, 10])", "mapSize"},
           Case{R"("worldCentreIndexKey": "CurrentLevels")", "worldCentres"},
       }) {
    const std::string text = std::string(R"({"objects": [{"id": "hudMap", "components": [)") +
                             R"({"type": "MiniMap", )" + fields + "}]}]}";
    std::string err;
    try {
      SceneLoader(engine).loadText(text, "map.json");
    } catch (const SceneError& e) {
      err = e.what();
    }
    EXPECT_NE(err.find("hudMap"), std::string::npos) << fields << ": " << err;
    EXPECT_NE(err.find(says), std::string::npos) << fields << ": " << err;
  }
}

}  // namespace
}  // namespace gw::test

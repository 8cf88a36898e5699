/*
 * Checks the driving controls from panel choice through buttons and keys to the combined throttle
 * and steer values, then the camera and mini map that follow a target. Tests that load the Drive
 * scene act on its panels and buttons; the camera and map tests build their objects by hand and
 * read positions after a step. Driving input is shared static state, so the order of presses,
 * scripted values and releases within a test decides each expected value.
 */
#include "engine/core/player_input.h"
#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"
#include "platform/car_camera.h"
#include "platform/drive_button.h"
#include "platform/drive_input.h"
#include "platform/mini_map.h"
#include "platform/mobile_controls.h"
#include "platform_fixture.h"

namespace gw::test {
namespace {

class ControlsTest : public PlatformTest {};

TEST_F(ControlsTest, SchemeSetterShowsExactlyOnePanel) {
  load("Drive");
  auto* mc = engine.findFirst<MobileControls>();
  ASSERT_NE(mc, nullptr);
  // One digit per panel in the order arrows, wheel, tilt: "010" means only the wheel shows, and a
  // second 1 would reveal an overlap.
  auto shown = [&] {
    std::string s;
    for (const char* p : {"Controls/Arrows", "Controls/Wheel", "Controls/Tilt"})
      s += engine.findPath(p)->activeSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "100");  // the package's default until the game chooses
  struct Step {
    int arg;
    const char* panels;
  };
  // Out-of-range values (a stored 7, a negative) leave the current scheme in place.
  for (auto [arg, panels] : {Step{2, "001"}, Step{1, "010"}, Step{7, "010"}, Step{0, "100"},
                             Step{-1, "100"}, Step{2, "001"}}) {
    mc->setControlScheme(arg);
    EXPECT_EQ(shown(), panels) << "scheme " << arg;
  }
  EXPECT_EQ(mc->currentScheme(), 2);
}

TEST_F(ControlsTest, StrongestDrivingSourceWinsAndHiddenButtonsLetGo) {
  load("Drive");
  auto* gas = engine.findPath("Controls/Arrows/Gas")->getComponent<DriveButton>();
  auto* left = engine.findPath("Controls/Arrows/Left")->getComponent<DriveButton>();
  PlayerInput::setAxis(PlayerInput::kThrottle, 0.3f);  // the window's keys
  PlayerInput::setAxis(PlayerInput::kSteer, 0.5f);
  gas->press();
  left->press();
  // Strength is judged by size, not sign: the held Left gives -1 and beats the keys' 0.5, just as
  // Gas at 1 beats 0.3.
  EXPECT_FLOAT_EQ(DriveInput::throttle(), 1);
  EXPECT_FLOAT_EQ(DriveInput::steer(), -1);
  // The scripted throttle of -0.5 is weaker than the held Gas and loses, while the steer of 2
  // comes out as 1 and prevails over Left.
  DriveInput::setScripted(-0.5f, 2);  // clamped to the axis range
  EXPECT_FLOAT_EQ(DriveInput::throttle(), 1);
  EXPECT_FLOAT_EQ(DriveInput::steer(), 1);
  DriveInput::clearScripted();
  gas->release();
  EXPECT_FLOAT_EQ(DriveInput::throttle(), 0.3f);

  // Switching scheme hides the arrows while Left is held: the press must not stick.
  engine.findFirst<MobileControls>()->setControlScheme(1);
  // With Left let go by the hidden panel, steering falls back to the 0.5 still set on the keys'
  // axis.
  EXPECT_FALSE(left->held());
  EXPECT_FLOAT_EQ(DriveInput::steer(), 0.5f);
  // This clears the keys' axis as well as held buttons, so no source is left to steer.
  DriveInput::releaseAll();
  EXPECT_FLOAT_EQ(DriveInput::steer(), 0);
}

TEST_F(ControlsTest, PressControlStoresTheTrackFlag) {
  load("Drive");
  auto* gas = engine.findPath("Controls/Arrows/Gas")->getComponent<DriveButton>();
  Prefs store;
  setPrefs(&store);
  gas->setCheckRace(2);
  EXPECT_EQ(store.getInt("Check_Race"), 2);
  // The store is a local passed by address, so it is detached before it goes out of scope. The
  // check above is an EXPECT, so a mismatch still reaches this line.
  setPrefs(nullptr);
}

TEST_F(ControlsTest, LoadErrorsNameTheObjectAndField) {
  struct Case {
    const char* scene;
    const char* objectId;
    const char* says;
  };
  for (auto [scene, id, says] :
       {Case{"CarWithoutBody", "truck", "needs a RigidBody"},
        Case{"TwoSchemes", "ui", "expected 3 panels"}, Case{"BadButton", "gas", "axis"},
        Case{"BadTraffic", "traffic", "removeDistance"}}) {
    EXPECT_FALSE(engine.loadNow(scene)) << scene;
    const std::string& err = engine.lastLoadError();
    // Separate searches leave the wording free but insist on the scene file, the object's id and
    // the problem.
    EXPECT_NE(err.find(std::string(scene) + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(id), std::string::npos) << err;
    EXPECT_NE(err.find(says), std::string::npos) << err;
  }
}

TEST_F(ControlsTest, CameraAndMiniMapFollowTheirTargets) {
  SceneObject* car = engine.createObject("Car");
  SceneObject* flag = engine.createObject("Flag");
  SceneObject* other = engine.createObject("Other");
  car->setPosition({10, 0, 5});
  car->setEulerAngles({0, 90, 0});  // facing +X
  flag->setPosition({-40, 2, 30});
  other->setPosition({3, 0, 3});

  auto* cam = engine.createObject("Cam")->addComponent<CarCamera>();
  cam->setTarget(car);
  // Without smoothing there is no easing lag, so exact positions can be checked after a single
  // step.
  cam->smoothing = 0;
  auto* mapObj = engine.createObject("Map");
  auto* map = mapObj->addComponent<MiniMap>();
  auto* marker = engine.createObject("Marker");
  map->marker = marker->ref();
  map->setTarget(car);
  map->setWorldTarget(flag);
  engine.step(1.0 / 60);

  Vec3 cp = cam->object().position();
  EXPECT_NEAR(cp.x, 10 - cam->distance, 1e-3);  // behind a car that faces +X
  EXPECT_NEAR(cp.y, cam->height, 1e-3);
  EXPECT_NEAR(cp.z, 5, 1e-3);
  EXPECT_GT(dot(cam->object().rotation().forward(), Vec3{1, 0, 0}), 0.9f);

  EXPECT_EQ(mapObj->position(), (Vec3{10, map->height, 5}));
  // The marker takes the flag's x and z but its own height; the flag's y of 2 is not used.
  EXPECT_EQ(marker->position(), (Vec3{-40, map->markerHeight, 30}));

  // The target can change at run time; the camera can be told to stay put.
  car->setPosition({50, 0, 50});
  cam->followTarget = false;
  map->setTarget(other);
  engine.step(1.0 / 60);
  // The car is now at x 50, yet the camera keeps the place it had when the car stood at x 10.
  EXPECT_NEAR(cam->object().position().x, 10 - cam->distance, 1e-3);
  EXPECT_EQ(mapObj->position(), (Vec3{3, map->height, 3}));
}

TEST_F(ControlsTest, MiniMapPicksItsTargetsFromTheStoredSelection) {
  Prefs store;
  setPrefs(&store);
  store.setInt("Truck_No", 1);
  store.setInt("CurrentLevels", 9);  // past the end of its list: no world target, no crash
  std::vector<ObjectRef> trucks;
  for (int i = 0; i < 3; ++i) {
    auto* t = engine.createObject("Truck" + std::to_string(i));
    t->setPosition({i * 10.0f, 0, 0});
    trucks.push_back(t->ref());
  }
  auto* map = engine.createObject("Map")->addComponent<MiniMap>();
  map->targets = trucks;
  map->targetIndexKey = "Truck_No";
  map->worldTargets = {trucks[0]};
  map->worldTargetIndexKey = "CurrentLevels";
  engine.step(1.0 / 60);
  // A stored 1 picks the second truck, placed at x = 1 * 10, which is where the map must hover.
  EXPECT_EQ(map->target.get(), trucks[1].get());
  EXPECT_FALSE(map->worldTarget);
  EXPECT_FLOAT_EQ(map->object().position().x, 10);
  setPrefs(nullptr);
}

}  // namespace
}  // namespace gw::test

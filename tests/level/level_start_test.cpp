/*
 * Checks how a stored selection becomes a running level. The LevelTest cases go through start()
 * and inspect the loaded scene: what is live, where the vehicle and camera stand, which settings
 * were applied. The LevelRules cases call the level_rules functions directly with tables and need
 * no scene. Modes and levels count from 0 in the calls and tables, while trace messages and event
 * names count modes from 1. Every start() loads the scene anew, so object pointers from before it
 * must be fetched again.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "level/level_rules.h"
#include "level_fixture.h"
#include "platform/car_camera.h"
#include "platform/mobile_controls.h"
#include "platform/traffic_system.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {
namespace {

// Compares axis by axis within 1e-3, which leaves room for float rounding after rotations. The
// last argument names the quantity in a failure.
void expectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

// One row per mode block: the selection, then what must be live and what hidden afterwards.
// Objects a block leaves alone start live in the fixture, so they appear under `live`.
struct BlockCase {
  // The vehicle is an index into whichever list the level uses, so 2 can mean D2 or M2.
  int mode, level, vehicle;
  std::vector<std::string> live, hidden;
};

// The first row plays level 1 of mode 0 with vehicle 2. That level takes its vehicle from the dump
// list, so D2 is live and M2 hidden. Level 8 uses the other list, so M0 is live and D0 hidden. In
// the second mode, level 0 shows a companion as well: M1 together with C1.
const BlockCase kBlocks[] = {
    {0,
     1,
     2,
     {"L1", "G1", "D2", "Race", "Move", "Steer", "VehicleCam", "M2C"},
     {"L0", "L2", "G0", "G2", "M2", "B0", "B1", "Health"}},
    {0, 8, 0, {"L8", "M0", "Race", "Health"}, {"D0", "B0", "B1", "L7"}},
    {1,
     0,
     1,
     {"M1", "C1", "Race", "Move", "Steer", "VehicleCam", "CamSwitch", "M3C"},
     {"M2C", "Fill", "D1"}},
    {1, 4, 2, {"M2", "C2", "M2C", "Fill", "CamSwitch"}, {"Race", "Move", "Steer", "VehicleCam"}},
    {1, 2, 0, {"D0", "Race", "VehicleCam"}, {"M0", "C0", "M2C", "Fill"}},
    {1, 3, 0, {"M0", "Race"}, {"C0", "D0"}},
    {2,
     2,
     1,
     {"D1", "Stone1", "Race", "VehicleCam", "Sand0"},
     {"Sand1", "M2C", "Fill", "CamSwitch", "M3C", "M1"}},
    {2, 1, 0, {"M0", "CamSwitch"}, {"Race", "VehicleCam", "M2C", "Fill", "M3C", "C0"}},
    {3, 2, 0, {"D0", "Stone0", "Race", "VehicleCam", "CamSwitch"}, {"Sand0", "M2C", "Fill", "M3C"}},
    {3, 4, 0, {"M0", "Race", "VehicleCam", "Sand0"}, {"Stone0", "M2C", "Fill", "M3C"}},
    {4,
     3,
     1,
     {"M1", "Race", "Move", "Steer", "VehicleCam", "Sand1"},
     {"M2C", "Fill", "CamSwitch", "M3C", "D1"}},
};

TEST_F(LevelTest, ModeBlocksShowTheLevelItsVehicleAndItsControls) {
  for (const BlockCase& c : kBlocks) {
    SCOPED_TRACE("mode " + std::to_string(c.mode + 1) + " level " + std::to_string(c.level) +
                 " vehicle " + std::to_string(c.vehicle));
    start(c.mode, c.level, c.vehicle);
    for (const auto& p : c.live) EXPECT_TRUE(live(p)) << p << " should be live";
    for (const auto& p : c.hidden) EXPECT_FALSE(live(p)) << p << " should be hidden";
    // Every other level and its vehicle group is off.
    for (int j = 0; j < 15; ++j) {
      // Exactly one level object and one vehicle group may be live, also after the loads of
      // earlier rows.
      EXPECT_EQ(live("L" + std::to_string(j)), j == c.level) << "L" << j;
      EXPECT_EQ(live("G" + std::to_string(j)), j == c.level) << "G" << j;
    }
  }
}

TEST_F(LevelTest, VehicleIsPlacedOnTheStartPoseWithTheCameraRigAsItsChild) {
  for (auto [mode, level, vehicle, path] :
       {std::tuple{0, 1, 2, "D2"}, std::tuple{0, 2, 1, "M1"}, std::tuple{3, 2, 0, "D0"}}) {
    SCOPED_TRACE(path);
    start(mode, level, vehicle);
    SceneObject* v = obj(path);
    SceneObject* rig = gm().main_Camera_Anim.get();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->parent(), v);
    // The fixture puts the start pose of level n at x = 10n, turned by 10n degrees: level 2 gives
    // x = 20 and 20 degrees.
    expectNear(v->position(), Vec3{level * 10.0f, 0, 0}, "vehicle position");
    expectNear(v->eulerAngles(), Vec3{0, level * 10.0f, 0}, "vehicle rotation");
    // The rig kept its world pose at the moment it was attached (vehicle at x = 100 + index),
    // so it now sits at that offset from the placed vehicle and moves along with it.
    Vec3 offset = v->inverseTransformPoint(rig->position());
    // For vehicle 2 the rig was attached while the vehicle stood at x = 102, which gives -102, 2,
    // -5. The offset is measured in the vehicle's own frame, so the start rotation doesn't change
    // it.
    expectNear(offset, Vec3{-100.0f - vehicle, 2, -5}, "rig offset");
    // Moving the vehicle and finding the same offset shows that the rig is carried along, not just
    // placed once.
    v->setPosition(v->position() + Vec3{0, 0, 7});
    expectNear(v->inverseTransformPoint(rig->position()), offset, "rig follows");
    EXPECT_EQ(obj("VehicleCam")->getComponent<CarCamera>()->target.get(), v);
  }
}

TEST_F(LevelTest, TrafficRunsOnlyInTrafficLevelsAndTheCityGoesWhereThereAreNoRoads) {
  start(0, 5, 1);
  auto* traffic = obj("TrafficPool")->getComponent<TrafficSystem>();
  EXPECT_TRUE(traffic->running());
  EXPECT_EQ(traffic->player.get(), obj("M1"));
  EXPECT_TRUE(live("City"));
  EXPECT_TRUE(live("Respawn"));

  start(0, 4, 1);
  // The second start() loaded a new scene, so the earlier pointer must not be used again.
  traffic = obj("TrafficPool")->getComponent<TrafficSystem>();
  EXPECT_FALSE(traffic->running());
  EXPECT_FALSE(traffic->player);
  // Asked through findPath because live() needs an object to look at, and this one should be gone
  // rather than inactive.
  EXPECT_EQ(engine.findPath("City"), nullptr) << "city surroundings destroyed";
  EXPECT_FALSE(live("Respawn"));
}

// The scene test above starts every control live, so it cannot tell "shown" from "left alone";
// this table can. Columns: driving, VehicleCamera, Mode2Controls, FillBar, CameraSwitchBtns,
// Mode3Controls; '1' shown, '0' hidden, '-' untouched.
TEST(LevelRules, ModeBlocksTellShownHiddenAndUntouchedApart) {
  using level_rules::ControlState;
  // `stones` and `health` list the levels for which that flag is expected to be true; for the
  // other levels in the row it must be false.
  struct Row {
    int mode;
    std::vector<int> levels;
    const char* controls;
    std::vector<int> stones, health;
  };
  // Read "1100--" as driving and vehicle camera shown, Mode2Controls and fill bar hidden, the last
  // two left alone. Modes 1 and 2 need two rows each, because their levels 1 and 4 swap the
  // driving controls for others.
  const Row rows[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, "1-----", {}, {8, 10, 12, 14}},
      {1, {0, 2, 3}, "1100--", {}, {}},
      {1, {1, 4}, "0011--", {}, {}},
      {2, {0, 2, 3}, "110000", {2}, {}},
      {2, {1, 4}, "000010", {}, {}},
      {3, {0, 1, 2, 3, 4}, "1100-0", {2}, {}},
      {4, {0, 1, 2, 3, 4}, "110000", {}, {}},
  };
  // An empty optional means the block doesn't touch the control, which differs from an explicit
  // false: '-' against '0'.
  auto cell = [](const std::optional<bool>& v) { return v ? (*v ? '1' : '0') : '-'; };
  auto has = [](const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
  };
  for (const Row& r : rows)
    for (int level : r.levels) {
      SCOPED_TRACE("mode " + std::to_string(r.mode + 1) + " level " + std::to_string(level));
      const std::optional<ControlState> s = level_rules::modeBlock(r.mode, level);
      // The lines below read through the optional, so an empty one has to end the test here.
      ASSERT_TRUE(s.has_value());
      const std::string got{cell(s->driving), cell(s->vehicleCamera), cell(s->mode2Controls),
                            cell(s->fillBar), cell(s->cameraSwitch),  cell(s->mode3Controls)};
      EXPECT_EQ(got, r.controls);
      EXPECT_EQ(s->stonesForSand, has(r.stones, level));
      EXPECT_EQ(s->forkButtons, r.mode == 0);
      EXPECT_EQ(s->healthBarShown, has(r.health, level));
    }
  // Just outside the tables: mode 0 ends at level 14 and mode 1 at level 4, -1 is below the first
  // level, and 5 is past the last mode. Each must give an empty result rather than some default
  // block.
  for (auto [mode, level] : {std::pair{0, 15}, std::pair{1, 5}, std::pair{4, -1}, std::pair{5, 0}})
    EXPECT_FALSE(level_rules::modeBlock(mode, level)) << mode << " " << level;
}

// Which lists GetLevels activates, over every level: "MDC" = _Modes_vehicles, dump_Vehicles,
// dump_Level_Vehicles, each '1' or '0'.
TEST(LevelRules, GetLevelsActivatesTheListsOfEveryLevel) {
  struct Row {
    int mode;
    std::vector<int> levels;
    const char* lists;
  };
  // Together the rows name each of the 35 pairs of mode and level once: fifteen levels in mode 0
  // and five in each of the other four.
  const Row rows[] = {
      {0, {0, 2, 5, 8, 10, 12, 14}, "100"},
      {0, {1, 3, 4, 6, 7, 9, 11, 13}, "010"},
      {1, {0, 1, 4}, "101"},
      {1, {2}, "010"},
      {1, {3}, "100"},
      {2, {2}, "010"},
      {3, {2}, "010"},
      {2, {0, 1, 3, 4}, "100"},
      {3, {0, 1, 3, 4}, "100"},
      {4, {0, 1, 2, 3, 4}, "100"},
  };
  for (const Row& r : rows)
    for (int level : r.levels) {
      const level_rules::LevelVehicles v = level_rules::levelVehicles(r.mode, level);
      // Level 0 of mode 1 gives "101": the vehicle from the first list and the companion beside
      // it.
      const std::string got{v.modes ? '1' : '0', v.dump ? '1' : '0', v.companion ? '1' : '0'};
      EXPECT_EQ(got, r.lists) << "mode " << r.mode + 1 << " level " << level;
    }
}

TEST(LevelRules, TrafficAndCameraTablesByModeAndLevel) {
  using namespace level_rules;
  // {mode, level, removes city, traffic level, clears traffic, call_Traffic, in-between camera}
  const std::vector<std::vector<int>> rows = {
      {0, 0, 0, 0, 0, 0, 0},  {0, 3, 1, 0, 1, 1, 0},  {0, 5, 0, 1, 1, 1, 0}, {0, 9, 1, 0, 0, 0, 0},
      {0, 11, 0, 0, 1, 1, 0}, {0, 14, 0, 1, 1, 1, 0}, {1, 1, 1, 0, 0, 0, 1}, {1, 2, 0, 0, 0, 0, 0},
      {1, 3, 0, 1, 1, 1, 0},  {1, 4, 1, 0, 0, 0, 1},  {2, 1, 1, 0, 0, 0, 1}, {2, 4, 0, 0, 0, 0, 1},
      {3, 4, 1, 0, 0, 0, 0},  {3, 3, 0, 1, 1, 1, 0},  {4, 3, 0, 0, 0, 0, 0},
  };
  // The columns are separate rules. Level 3 of mode 0 clears and calls traffic without being a
  // traffic level, and it also removes the city; level 5 is a traffic level and keeps the city.
  for (const auto& r : rows) {
    SCOPED_TRACE("mode " + std::to_string(r[0] + 1) + " level " + std::to_string(r[1]));
    EXPECT_EQ(removesCity(r[0], r[1]), r[2] == 1);
    EXPECT_EQ(isTrafficLevel(r[0], r[1]), r[3] == 1);
    EXPECT_EQ(clearsTraffic(r[0], r[1]), r[4] == 1);
    EXPECT_EQ(callsTraffic(r[0], r[1]), r[5] == 1);
    EXPECT_EQ(showsInBetweenCamera(r[0], r[1]), r[6] == 1);
  }
  // Both numbers are raised by one in the name. The level passed in is the one after the win, so
  // winning level 0 of mode 0 is winEvent(0, 1).
  EXPECT_EQ(winEvent(0, 1), "mode1_lvl2_win");
  EXPECT_EQ(winEvent(4, 5), "mode5_lvl6_win");
}

TEST_F(LevelTest, StoredControlSchemeAndAudioSwitchesApplyAtStart) {
  // "SetControl" s selects scheme 2 - s; anything else leaves the package's default (none).
  for (auto [stored, scheme] :
       {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 0}, std::pair{7, -1}}) {
    // The setting takes effect when the scene loads, so each value gets its own start(). With 7
    // the scheme stays at -1, meaning none was chosen.
    store::SetControl.set(stored);
    start(0, 0);
    EXPECT_EQ(obj("Schemes")->getComponent<MobileControls>()->currentScheme(), scheme)
        << "SetControl " << stored;
  }
  // {Sound, Click} -> music enabled, click enabled. Other values keep the scene's state.
  for (auto [sound, click, music, clickOn] :
       {std::tuple{0, 0, true, true}, std::tuple{1, 0, false, true}, std::tuple{0, 1, true, false},
        std::tuple{1, 1, false, false}, std::tuple{3, 3, true, true}}) {
    // The last pair, 3 and 3, follows a pass that switched both sources off. Finding them on shows
    // that the scene's own state came back with the load.
    store::Sound.set(sound);
    store::Click.set(click);
    start(0, 0);
    EXPECT_EQ(obj("Music")->getComponent<AudioSource>()->enabled(), music) << "Sound " << sound;
    EXPECT_EQ(obj("Click")->getComponent<AudioSource>()->enabled(), clickOn) << "Click " << click;
  }
}

TEST_F(LevelTest, StartResetsTheRunStateAndShowsTheLevelNumber) {
  store::levelcash.set(4000);
  store::CHECK_POINT_COMPLETED.set(1);
  // These flags are static and outlive a scene load, so they are set beforehand to show which ones
  // a start clears.
  GameManager::loadingHome = true;
  GameManager::loadingnext = true;
  GameManager::justGAmepley = true;
  GameManager::home_bool = true;
  start(1, 3);
  EXPECT_EQ(store::levelcash.get(), 0);
  EXPECT_EQ(store::CHECK_POINT_COMPLETED.get(), 0);
  EXPECT_FALSE(GameManager::loadingHome);
  EXPECT_FALSE(GameManager::loadingnext);
  EXPECT_FALSE(GameManager::justGAmepley);
  EXPECT_TRUE(GameManager::home_bool) << "never cleared";
  EXPECT_EQ(&gm(), obj("GameManager")->getComponent<GameManager>());
  // The label counts from 1, so level 3 reads "4".
  EXPECT_EQ(obj("LevelNo")->getComponent<Text>()->text, "4");
  EXPECT_EQ(banner->calls, std::vector<std::string>{"show"});
  EXPECT_EQ(rect->calls, std::vector<std::string>{"hide"});
}

TEST_F(LevelTest, AManagerWithEmptySceneDataStartsAndEveryOperationIsHarmless) {
  store::CurrentLevels.set(2);
  store::selectModeFlags(1);
  store::ModeGlowNo.set(1);
  load("Bare");
  GameManager& g = gm();
  const TypeInfo& type = g.type();
  // Goes through the registered operations themselves, so one added later is covered without
  // changing the test.
  for (const OpInfo& op : type.ops) {
    SCOPED_TRACE(op.name);
    op.invoke(g, op.arg == ArgKind::String ? Value(std::string("ftp://x")) : Value());
  }
  seconds(40);
  // None of the operations may have replaced or dropped the instance.
  EXPECT_EQ(GameManager::instance.get().get(), &g);
  // Copied out, because the callbacks are run after the engine has been cleared.
  auto rewards = ads->rewards;
  ASSERT_EQ(rewards.size(), 2u) << "double reward and skip";
  engine.clear();
  EXPECT_FALSE(GameManager::instance.get()) << "cleared with its scene";
  // The manager is gone by now, so a callback that reached for it without checking would fail
  // here.
  for (auto& r : rewards) r();  // paid after the level closed: dropped
}

TEST_F(LevelTest, ListsTooShortForTheSelectionAreSceneErrorsNamingTheField) {
  for (auto [scene, field] :
       {std::pair{"ShortLists", "main_SpawnPoints"}, std::pair{"TwoVehicles", "dump_Vehicles"}}) {
    // The load itself must fail, instead of starting a level with an index past the end of a list.
    EXPECT_FALSE(engine.loadNow(scene));
    const std::string& error = engine.lastLoadError();
    // Scene file, gm and list name must all appear in the message, which together lead to the
    // entry to correct.
    EXPECT_NE(error.find(std::string(scene) + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find("gm"), std::string::npos) << error;
    EXPECT_NE(error.find(field), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gw::test

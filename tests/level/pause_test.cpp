/*
 * Drives the game manager's button handlers for pause, restart, home, respawn and smaller
 * switches, and checks what each leaves behind. A test starts a level by mode and number, calls a
 * handler directly or by its reflected name, then reads scene objects, the time scale, stored
 * values and recorded ad calls. Static flags such as loadingnext carry a restart or home request
 * over to the next load, so the tests look at them before and after it.
 */
#include <string>
#include <vector>

#include "engine/media/audio_source.h"
#include "level_fixture.h"
#include "platform/device.h"
#include "platform/mobile_controls.h"
#include "platform/traffic_system.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {
namespace {

// Compares position to a thousandth and only the yaw of the rotation. Yaw is compared as a plain
// number without wrapping, so 359.99 and 0 count as different.
void expectAt(SceneObject* o, Vec3 p, float yaw) {
  EXPECT_NEAR(o->position().x, p.x, 1e-3);
  EXPECT_NEAR(o->position().y, p.y, 1e-3);
  EXPECT_NEAR(o->position().z, p.z, 1e-3);
  EXPECT_NEAR(o->eulerAngles().y, yaw, 1e-2);
}

class PauseTest : public LevelTest {
 protected:
  // Sets up a won level by hand instead of driving to the finish. The current level is advanced
  // before LevelsCompleted runs: after start(1, 3) it goes from 3 to 4, which is the step a
  // restart has to take back.
  void win() {
    obj("WinPanel")->setActive(true);
    engine.setTimeScale(0);
    store::addCash(1000);
    store::CurrentLevels.set(store::CurrentLevels.get() + 1);
    gm().LevelsCompleted();
  }
};

TEST_F(PauseTest, PauseStopsTimeAndResumeRestoresTheLevel) {
  start(1, 4);  // Excavator level 4: the in-between camera shows behind the pause panel
  // Switched off first, so that finding it live after the resume proves the resume turned it on.
  obj("GP1")->setActive(false);
  gm().PausePanelFn();
  EXPECT_EQ(engine.timeScale(), 0);
  EXPECT_TRUE(gm().SoundBool);
  EXPECT_TRUE(live("Pause"));
  EXPECT_TRUE(live("InBetween"));
  // The calls are kept in order, so back() is the latest one: "show" on pause, "hide" on resume.
  EXPECT_EQ(rect->calls.back(), "show");
  EXPECT_EQ(ads->interstitials, 1);

  gm().ResumeFn();
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_FALSE(gm().SoundBool);
  EXPECT_FALSE(live("Pause"));
  EXPECT_FALSE(live("InBetween"));
  EXPECT_TRUE(live("GP1")) << "gameplay controls come back";
  EXPECT_EQ(rect->calls.back(), "hide");

  // Same mode, another level: the in-between camera depends on the level as well as the mode.
  start(1, 2);
  gm().PausePanelFn();
  EXPECT_FALSE(live("InBetween")) << "only the arm levels use it";
}

TEST_F(PauseTest, RestartFromTheWinPanelReplaysTheWonLevelAndFromPauseKeepsIt) {
  // Through the name the scene's restart button binds.
  const auto restart = [&] { gm().type().op("RestartMode2LevelFn")->invoke(gm(), Value{}); };
  start(1, 3);
  win();
  // Read after win(), so an interstitial asked for by the win itself is not held against the
  // restart.
  const int interstitials = ads->interstitials;
  restart();
  restart();  // a double tap before the reload steps back only once
  // win() moved 3 to 4 and the first restart went back to 3; a second step back would give 2.
  EXPECT_EQ(store::CurrentLevels.get(), 3);
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(GameManager::loadingnext);
  EXPECT_FALSE(GameManager::loadingHome);
  EXPECT_TRUE(live("LoadingPanel"));
  EXPECT_TRUE(GameManager::justGAmepley);
  EXPECT_EQ(ads->interstitials, interstitials) << "restart asks for no interstitial";

  load();  // what the loading routine does next
  EXPECT_TRUE(live("L3"));
  EXPECT_FALSE(GameManager::loadingnext);

  // No win this time, so the stored level is already the one being played and a restart must not
  // step back to 2.
  gm().PausePanelFn();
  restart();
  EXPECT_EQ(store::CurrentLevels.get(), 3);
  EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(PauseTest, EveryRestartVariantBehavesTheSame) {
  for (const char* restart : {"RestartLevelFn", "RestartMode2LevelFn", "RestartMode3LevelFn",
                              "RestartMode4LevelFn", "RestartMode5LevelFn"}) {
    // A fresh start for each name clears what the previous restart left; win() then moves 2 to 3
    // and the restart has to return to 2.
    start(0, 2);
    win();
    gm().type().op(restart)->invoke(gm(), Value{});
    EXPECT_EQ(store::CurrentLevels.get(), 2);
    EXPECT_TRUE(GameManager::loadingnext);
  }
}

TEST_F(PauseTest, HomeAfterAWinKeepsTheProgressAndOpensTheMenuNormally) {
  // Set beforehand so that the 0 expected below shows HomeFn cleared it.
  store::fromnext.set(1);
  start(0, 6);
  win();
  const int interstitials = ads->interstitials;
  gm().HomeFn();
  // Unlike a restart, going home takes no step back: win() moved 6 to 7 and it stays 7.
  EXPECT_EQ(store::CurrentLevels.get(), 7);
  EXPECT_EQ(store::unlockedLevels(1), 7);
  EXPECT_EQ(store::fromnext.get(), 0);
  EXPECT_TRUE(GameManager::loadingHome);
  EXPECT_FALSE(GameManager::loadingnext);
  EXPECT_TRUE(GameManager::home_bool);
  EXPECT_TRUE(live("LoadingPanel"));
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_EQ(ads->interstitials, interstitials + 1);
  EXPECT_TRUE(GameManager::justGAmepley);
}

TEST_F(PauseTest, RespawnUsesTheStartPoseUntilACheckpointIsPassed) {
  start(0, 1, 2);  // the driven vehicle is dump_Vehicles[2]
  SceneObject* v = obj("D2");
  // Moved off both known poses, so the check can only pass if the respawn really places the
  // vehicle.
  v->setPosition({3, 4, 5});
  gm().checkPoint_Spawing();
  expectAt(v, {10, 0, 0}, 10);
  EXPECT_EQ(ads->interstitials, 1);

  // With this set to 1 the respawn uses the checkpoint's pose, at z 50 and yaw 90, instead of the
  // start's z 0 and yaw 10.
  store::CHECK_POINT_COMPLETED.set(1);
  v->setPosition({3, 4, 5});
  gm().checkPoint_Spawing();
  expectAt(v, {10, 0, 50}, 90);
  EXPECT_EQ(ads->interstitials, 2);
}

TEST_F(PauseTest, RespawnInRoadRollerModeOnlyAsksForAnInterstitial) {
  start(4, 2);
  SceneObject* v = obj("M0");
  v->setPosition({3, 4, 5});
  gm().checkPoint_Spawing();
  // Still where the test put it, with its yaw unchanged: this mode does not move the vehicle.
  expectAt(v, {3, 4, 5}, 20);
  EXPECT_EQ(ads->interstitials, 1);
}

TEST_F(PauseTest, RespawnInATrafficLevelClearsTheCarsAroundTheVehicle) {
  start(0, 5);
  auto* traffic = obj("TrafficPool")->getComponent<TrafficSystem>();
  seconds(4);  // the start's own clearing keeps the area empty for a moment
  // Without cars on the road, the zero expected after the respawn would prove nothing.
  ASSERT_GT(traffic->activeCount(), 0);
  gm().checkPoint_Spawing();
  EXPECT_EQ(traffic->activeCount(), 0);
}

TEST_F(PauseTest, ControlButtonCyclesTheSchemesFromSceneStart) {
  // Stored before the scene starts, so the first press moves on from 2 and wraps to 0.
  store::SetControl.set(2);
  start(0, 0);
  auto* controls = obj("Schemes")->getComponent<MobileControls>();
  // The stored value counts up and wraps after 2, while the scheme runs the other way: stored 0, 1
  // and 2 go with schemes 2, 1 and 0.
  for (auto [stored, scheme] :
       {std::pair{0, 2}, std::pair{1, 1}, std::pair{2, 0}, std::pair{0, 2}}) {
    gm().ChangeControlFn();
    EXPECT_EQ(store::SetControl.get(), stored);
    EXPECT_EQ(controls->currentScheme(), scheme);
  }
}

TEST_F(PauseTest, SmallSwitchesTrackFlagPanelsAndClick) {
  start(0, 0);
  for (auto [op, value] :
       {std::pair{"setValue", 1}, std::pair{"offsetdecrease", 2}, std::pair{"offsetOff", 0}}) {
    gm().type().op(op)->invoke(gm(), Value{});
    EXPECT_EQ(store::Check_Race.get(), value) << op;
  }
  struct Panel {
    const char* show;
    const char* hide;
    const char* path;
  };
  for (const Panel& p : {Panel{"ShootingAdFn", "ShootingAdBackFn", "Ad1"},
                         Panel{"ShootingAd2Fn", "ShootingAd2BackFn", "Ad2"},
                         Panel{"ShootingAd3Fn", "ShootingAd3BackFn", "Ad3"}}) {
    gm().type().op(p.show)->invoke(gm(), Value{});
    EXPECT_TRUE(live(p.path));
    gm().type().op(p.hide)->invoke(gm(), Value{});
    EXPECT_FALSE(live(p.path));
  }
  gm().BtnSoundGM();
  EXPECT_TRUE(obj("Click")->getComponent<AudioSource>()->isPlaying());
}

TEST_F(PauseTest, StoreLinksOpenOnlyWebPagesAsOneArgument) {
  std::vector<std::vector<std::string>> opened;
  // Records the arguments instead of launching anything and reports success, so an empty list
  // means that no launch was attempted.
  Device::setSpawner([&](const SpawnRequest& r) {
    opened.push_back(r.argv);
    return true;
  });
  start(0, 0);
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", ""})
    gm().all_link_click(bad);
  EXPECT_TRUE(opened.empty());
  gm().all_link_click("https://example.org/app?id=1;rm -rf");
  EXPECT_TRUE(opened.empty()) << "a space is refused";
  gm().all_link_click("https://example.org/app?id=1&x=$(y)");
  ASSERT_EQ(opened.size(), 1u);
  // The whole link arrives as the last argument, with & and $(y) unchanged: it is neither split
  // nor expanded on the way.
  EXPECT_EQ(opened[0].back(), "https://example.org/app?id=1&x=$(y)");
}

}  // namespace
}  // namespace gw::test

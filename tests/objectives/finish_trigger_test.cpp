#include "objectives/finish_trigger.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "level/game_manager.h"
#include "objectives_fixture.h"
#include "platform/car_controller.h"

namespace gw::test {
namespace {

class FinishTest : public ObjectivesTest {
 protected:
  Trigger& trigger() const { return *obj("Finish")->getComponent<Trigger>(); }
  bool frozen(const std::string& vehicle) const {
    SceneObject* v = obj(vehicle);
    return v->getComponent<RigidBody>()->isKinematic() &&
           !v->getComponent<CarController>()->enabled();
  }
  void thaw(const std::string& vehicle) const {
    obj(vehicle)->getComponent<RigidBody>()->setKinematic(false);
    obj(vehicle)->getComponent<CarController>()->setEnabled(true);
  }
  void enter(const std::string& vehicle) {
    trigger().onTriggerEnter(*obj(vehicle)->getComponent<BoxCollider>());
  }
};

// Driving into the finish of Fork level 0: parked on the display pose and frozen at once, the
// overlay gone after 4 s, frozen again at 11.8 s, and at 12 s the win panel, the coins, the
// next level and the level completion. Another collider, or a second entry, changes nothing.
TEST_F(FinishTest, WinsForkLevelZeroByDrivingIn) {
  Trigger::checkBool = true;  // left over from an earlier level
  store::CashWin.set(250);
  start("Finish", 0, 0, 1);
  EXPECT_EQ(Trigger::instance.get().get(), &trigger());
  EXPECT_FALSE(Trigger::checkBool);
  EXPECT_EQ(trigger().Player.get(), obj("M1"));
  EXPECT_TRUE(active("V1"));
  EXPECT_FALSE(active("F1"));
  EXPECT_FALSE(active("Overlay"));
  EXPECT_FALSE(active("CamLerp"));

  obj("Crate")->setPosition({0, 0.5f, 30});
  seconds(0.1);
  EXPECT_FALSE(Trigger::checkBool) << "only a \"Player\" counts";
  obj("Crate")->setPosition({0, 0.5f, -60});

  obj("M1")->setPosition({0, 0.5f, 30});
  engine.step(1.0 / 60);
  const double arrival = engine.gameTime();
  ASSERT_TRUE(Trigger::checkBool);
  EXPECT_FALSE(obj("Finish")->getComponent<BoxCollider>()->enabled());
  EXPECT_NEAR(obj("M1")->position().x, 50, 1e-4);
  EXPECT_NEAR(obj("M1")->position().z, 50, 1e-4);
  EXPECT_LT(angleBetween(obj("M1")->rotation(), Quat::euler(0, 180, 0)), 0.01f);
  EXPECT_TRUE(frozen("M1"));
  for (const char* hidden :
       {"Respawn", "Map", "LevelNoObj", "ControlChange", "Arrow0", "Arrow1", "Steer"})
    EXPECT_FALSE(active(hidden)) << hidden;
  for (const char* shown : {"CamLerp", "WinParticles", "Overlay"}) EXPECT_TRUE(active(shown));
  for (const char* control : {"Race", "Move"}) {
    EXPECT_FALSE(obj(control)->getComponent<Image>()->enabled()) << control;
    EXPECT_FALSE(obj(control)->getComponent<Button>()->interactable) << control;
    EXPECT_TRUE(active(control)) << control;
  }
  EXPECT_TRUE(obj("WinMusic")->getComponent<AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(obj("BgMusic")->getComponent<AudioSource>()->volume, 0.2f);
  // The mode objects of the other modes stay as they were.
  EXPECT_TRUE(active("Stops"));
  EXPECT_TRUE(active("Modes1"));
  EXPECT_TRUE(active("ArmPanel"));

  seconds(1);
  enter("M1");  // a second entry, as several colliders of one vehicle would give
  EXPECT_EQ(store::CashWin.get(), 250);

  runTo(arrival + 3.9);
  EXPECT_TRUE(active("Overlay"));
  runTo(arrival + 4.1);
  EXPECT_FALSE(active("Overlay"));

  thaw("M1");
  runTo(arrival + 11.7);
  EXPECT_FALSE(frozen("M1"));
  EXPECT_FALSE(active("Win"));
  runTo(arrival + 11.9);
  EXPECT_TRUE(frozen("M1"));
  EXPECT_FALSE(active("Win"));
  EXPECT_EQ(store::CashWin.get(), 250);

  seconds(0.2);  // time stops with the win panel
  EXPECT_TRUE(active("Win"));
  EXPECT_EQ(obj("Win/Coins")->getComponent<Text>()->text, "1000");
  EXPECT_FALSE(active("Modes0"));
  EXPECT_EQ(engine.timeScale(), 0);
  EXPECT_TRUE(GameManager::levelNext_CheckBool);
  EXPECT_EQ(store::CashWin.get(), 1250);
  EXPECT_EQ(store::CurrentLevels.get(), 1);
  EXPECT_EQ(store::levelcash.get(), 1000);  // the level completion ran
  EXPECT_EQ(store::unlockedLevels(1), 1);   // and opened the next level
  EXPECT_TRUE(logged("I WON"));

  // Nothing more is paid, however long the level runs on.
  engine.setTimeScale(1);
  seconds(15);
  EXPECT_EQ(store::CashWin.get(), 1250);
  EXPECT_EQ(store::CurrentLevels.get(), 1);
}

// What the arrival does by mode and level: which vehicle it takes, which objects it switches,
// which load vanishes and whether the vehicle is frozen again at 11.8 s.
TEST_F(FinishTest, ArrivalByModeAndLevel) {
  enum Load { None, Sand, Stones };
  struct Case {
    int mode, level;
    const char* entering;  // the driven vehicle (vehicle index 2)
    const char* player;    // the one the trigger parks
    bool stationsHidden, modes1Hidden, modes2Shown, armPanelHidden;
    Load load;
    bool frozenAgain;
  };
  const std::vector<Case> cases = {
      {0, 0, "M2", "M2", false, false, false, false, None, true},
      {0, 1, "D2", "D2", false, false, false, false, None, true},
      {0, 5, "M2", "M2", false, false, false, false, None, true},
      {0, 13, "D2", "D2", false, false, false, false, None, true},
      {1, 0, "M2", "M2", true, true, false, true, None, false},
      {1, 2, "D2", "M2", true, true, false, true, Sand, true},  // the trigger's own list rule
      {1, 4, "M2", "M2", true, true, false, true, None, false},
      {2, 1, "M2", "M2", true, true, true, true, None, false},
      {2, 2, "D2", "M2", true, true, true, true, Stones, true},
      {3, 2, "D2", "M2", true, true, true, true, Stones, true},
      {3, 1, "M2", "M2", true, true, true, true, None, true},
      {4, 0, "M2", "M2", false, false, false, true, None, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    start("Finish", c.mode, c.level, 2);
    EXPECT_EQ(active("V2"), c.level != 1);
    EXPECT_EQ(active("F2"), c.level == 5);
    EXPECT_EQ(trigger().Player.get(), obj(c.player));
    EXPECT_EQ(logged("Dump Truck Selected"), c.player[0] == 'D');
    const bool sandBefore = active("Sand2"), stonesBefore = active("Stone2");
    obj(c.entering)->setPosition({0, 0.5f, 30});
    engine.step(1.0 / 60);
    ASSERT_TRUE(Trigger::checkBool);
    EXPECT_TRUE(frozen(c.player));
    EXPECT_NEAR(obj(c.player)->position().x, 50, 1e-4);
    EXPECT_EQ(active("Stops"), !c.stationsHidden);
    EXPECT_EQ(active("Modes1"), !c.modes1Hidden);
    EXPECT_EQ(active("Modes2"), c.modes2Shown);
    EXPECT_EQ(active("ArmPanel"), !c.armPanelHidden);
    EXPECT_FALSE(active("Steer"));
    EXPECT_FALSE(obj("Race")->getComponent<Button>()->interactable);
    EXPECT_EQ(active("Sand2"), c.load == Sand ? false : sandBefore);
    EXPECT_EQ(active("Stone2"), c.load == Stones ? false : stonesBefore);
    EXPECT_TRUE(active("Sand1") && active("Stone1")) << "only the chosen vehicle's load";
    thaw(c.player);
    seconds(11.9);
    EXPECT_EQ(frozen(c.player), c.frozenAgain);
    seconds(0.2);
    EXPECT_TRUE(active("Win"));
    EXPECT_EQ(store::CurrentLevels.get(), c.level + 1);
    engine.setTimeScale(1);
  }
}

// A finish that appears around a vehicle is entered in the next physics step, before its own
// start step: it still pays once, and a later entry does not pay again. Without a GameManager
// or a display pose it skips what is missing.
TEST_F(FinishTest, EntryBeforeTheStartStepPaysOnce) {
  SceneObject* o = engine.createObject("Finish");
  o->addComponent<BoxCollider>()->isTrigger = true;
  auto* t = o->addComponent<Trigger>();
  SceneObject* car = engine.createObject("Car");
  car->setTag("Player");
  auto* box = car->addComponent<BoxCollider>();
  engine.step(1.0 / 60);
  EXPECT_TRUE(Trigger::checkBool);
  EXPECT_EQ(Trigger::instance.get().get(), t);
  t->onTriggerEnter(*box);
  seconds(12.1);
  EXPECT_EQ(store::CashWin.get(), 1000);
  EXPECT_EQ(store::CurrentLevels.get(), 1);
  EXPECT_TRUE(logged("no GameManager"));
}

}  // namespace
}  // namespace gw::test

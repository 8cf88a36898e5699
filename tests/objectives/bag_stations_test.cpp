// The bag-pack stations: fork gates at their limits, who frees the lifter and when, the
// one-frame camera requests, attach and placement, on the fixture scene Bags.json.
#include <stdexcept>
#include <string>

#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "objectives/attach_triggers.h"
#include "objectives/bag_level_hubs.h"
#include "objectives/bag_stations.h"
#include "objectives/pickup_stops.h"
#include "objectives/truck_beds.h"
#include "objectives/truck_stops.h"
#include "objectives_fixture.h"
#include "vehicles/joint_controllers.h"

namespace gw::test {
namespace {

using bag::GateStep;

struct GateCase {
  const char* member;
  const bag::ForkGate& gate;
  bool buttonsShown;
  float fork;
  GateStep expected;
};

TEST(ForkGate, EachStationsLimitsAreInclusiveAndItsOffRuleHolds) {
  const GateStep On = GateStep::On, Off = GateStep::Off, Keep = GateStep::None;
  const auto& lev10 = PlayerTriggerLev10::row.gate;
  const auto& lev12 = PlayerTriggerLev12::row.gate;
  const auto& lev8 = PlayerTriggerLev8::row.gate;
  const auto& truck10 = TruckPlacementTriggerLev10::row.gate;
  const auto& truck04 = TruckPlacementTriggerLev04::row.gate;
  const GateCase cases[] = {
      {"PlayerTriggerLev10", lev10, true, -0.1f, On},
      {"PlayerTriggerLev10", lev10, true, -0.0579f, Off},
      // Widened, the float nearest -0.0579379 lies just under it: still between the two.
      {"PlayerTriggerLev10", lev10, true, -0.0579379f, Keep},
      {"PlayerTriggerLev10", lev10, true, -0.08f, Keep},  // between the two: unchanged
      {"PlayerTriggerLev10", lev10, false, -0.3f, Keep},
      {"PlayerTriggerLev12", lev12, true, 0.7410468f, On},
      {"PlayerTriggerLev12", lev12, true, 1.021f, On},
      {"PlayerTriggerLev12", lev12, true, 0.74f, Off},
      {"PlayerTriggerLev12", lev12, true, 1.03f, Off},
      {"PlayerTriggerLev12", lev12, false, 0.9f, Off},  // buttons hidden: off all the same
      {"PlayerTriggerLev8", lev8, true, 0.8f, On},
      {"PlayerTriggerLev8", lev8, true, 1.0f, On},
      {"PlayerTriggerLev8", lev8, true, 0.79f, Off},
      {"PlayerTriggerLev8", lev8, false, 0.9f, Keep},
      {"PlayerTrigger2", PlayerTrigger2::row.gate, true, 0.5f, Keep},  // no off branch
      {"PlayerTrigger002", PlayerTrigger002::row.gate, false, -0.2f, Off},
      {"TruckPlacementTriggerLev10", truck10, true, 0.8915241f, On},
      {"TruckPlacementTriggerLev10", truck10, true, 0.89f, Off},
      {"TruckPlacementTriggerLev10", truck10, false, 0.2f, Keep},
      {"TruckPlacementTriggerLev04", truck04, true, 1.138815f, On},
      {"TruckPlacementTriggerLev04", truck04, false, 0.2f, Off},
  };
  for (const GateCase& c : cases)
    EXPECT_EQ(bag::evaluate(c.gate, c.buttonsShown, c.fork), c.expected)
        << c.member << " at " << c.fork << (c.buttonsShown ? "" : " with the buttons hidden");
}

class BagStationsTest : public ObjectivesTest {
 protected:
  void SetUp() override {
    ObjectivesTest::SetUp();
    start("Bags", 0, 9);
    seconds(1.0 / 60);
  }
  // The station component on the object at that path (its class has the object's name).
  Component& station(const std::string& path) const {
    const std::string name = path.substr(path.rfind('/') + 1);
    for (auto& c : obj(path)->components())
      if (c->type().name == name) return *c;
    throw std::runtime_error("no station on " + path);
  }
  void enter(const std::string& name, const std::string& collider = "V") {
    station(name).onTriggerEnter(*obj(collider)->getComponent<BoxCollider>());
  }
  void setFork(float y) {
    SceneObject* fork = obj("Fork");
    Vec3 p = fork->localPosition();
    fork->setLocalPosition({p.x, y, p.z});
  }
  bool held() const { return obj("V")->getComponent<RigidBody>()->isKinematic(); }
  bool driving() const { return active("Race") && active("Move") && active("Steer"); }
  bool ownBoxOn(const std::string& name) const {
    return obj(name)->getComponent<BoxCollider>()->enabled();
  }
};

TEST_F(BagStationsTest, PickUpStopParksTheLifterAndSwapsDrivingForTheForkButtonsNextFrame) {
  setFork(0.5f);
  enter("PlayerTriggerLev10");
  EXPECT_TRUE(held());
  EXPECT_NEAR(obj("V")->position().x, 189.16f, 1e-3);
  EXPECT_NEAR(obj("V")->position().z, 52.22f, 1e-3);
  EXPECT_TRUE(active("BagsCam"));
  EXPECT_FALSE(active("MainCam"));
  EXPECT_TRUE(active("B0"));
  EXPECT_TRUE(active("Overlay"));
  // Fires once: its volume is off.
  EXPECT_FALSE(ownBoxOn("PlayerTriggerLev10"));
  EXPECT_TRUE(driving());
  seconds(1.0 / 60);
  EXPECT_TRUE(logged("btnsAnimashow"));
  EXPECT_TRUE(active("Up") && active("Down"));
  EXPECT_FALSE(driving());  // the fork is not low enough yet
  setFork(-0.1f);
  seconds(1.0 / 60);
  EXPECT_TRUE(driving());
  runTo(engine.gameTime() + 1.4);
  EXPECT_FALSE(active("Overlay"));
}

struct ReleaseCase {
  const char* stop;
  float fork;
  double freeAfter;  // seconds after the entry; 0: in the first gated frame
};

// Who frees the lifter, and when: the gate's KinematicOffFn, the overlay going, or the gate
// itself in the frame the fork is in its band.
TEST_F(BagStationsTest, EachPickUpStopFreesTheLifterAtItsOwnTime) {
  obj("Lvl8")->setActive(true);
  const ReleaseCase cases[] = {
      {"PlayerTriggerLev10", 0.5f, 1.0},    // KinematicOffFn, whatever the height
      {"PlayerTrigger02Lev10", -0.2f, 1.5},
      {"PlayerTriggerLev8", 0.9f, 1.0},
      {"PlayerTrigger02Lev8", 0.9f, 1.3},   // with the overlay
      {"PlayerTriggerLev12", 0.9f, 0},      // at once, the fork in its window
      {"PlayerTriggerLev12", 0.2f, 1.3},
  };
  for (const ReleaseCase& c : cases) {
    SCOPED_TRACE(std::string(c.stop) + " with the fork at " + std::to_string(c.fork));
    start("Bags", 0, 9);
    seconds(1.0 / 60);
    obj("Lvl8")->setActive(true);
    setFork(c.fork);
    const double t0 = engine.gameTime();
    enter(c.stop);
    seconds(2.0 / 60);  // the request, then the first gated frame
    if (c.freeAfter == 0) {
      EXPECT_FALSE(held());
      continue;
    }
    EXPECT_TRUE(held());
    runTo(t0 + c.freeAfter - 0.1);
    EXPECT_TRUE(held());
    runTo(t0 + c.freeAfter + 0.1);
    EXPECT_FALSE(held());
  }
}

TEST_F(BagStationsTest, TheDockStopIsIdleWhileItsManagerObjectIsHidden) {
  obj("Lvl8")->setActive(false);
  setFork(0.9f);
  enter("PlayerTriggerLev8");
  seconds(0.5);
  EXPECT_TRUE(driving());  // not even the request ran
  EXPECT_FALSE(active("Up"));
  obj("Lvl8")->setActive(true);
  seconds(1.0 / 60);
  EXPECT_TRUE(active("Up") && active("Down"));
  EXPECT_TRUE(driving());  // the request, then the gate with the fork in its band
}

TEST_F(BagStationsTest, TruckStationsSwitchTheCamerasForOneFrameAndPlaceThePackOnTheTruck) {
  setFork(0.2f);
  obj("Up")->setActive(true);
  obj("Down")->setActive(true);
  enter("TruckPlacementTriggerLev10");
  EXPECT_TRUE(held());
  EXPECT_TRUE(active("B2"));
  seconds(1.0 / 60);
  EXPECT_TRUE(logged("BagsPT1"));
  EXPECT_TRUE(active("TruckCam"));
  EXPECT_FALSE(active("MainCam"));
  EXPECT_FALSE(driving());  // the fork is below the truck's height
  EXPECT_TRUE(obj("Pack0")->getComponent<BoxCollider>()->enabled());

  SceneObject* pack = obj("Pack0");
  enter("TruckPlacementTriggerBaseLev10", "Pack0");
  EXPECT_EQ(pack->parent(), obj("Truck"));
  EXPECT_FALSE(held());
  EXPECT_TRUE(active("Set02"));
  EXPECT_FALSE(active("Dummy"));
  EXPECT_FALSE(obj("LoadArea0")->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(static_cast<bool>(TruckPlacementTrigger02Lev10::PlayerTriggerBool01));
  seconds(1.0 / 60);
  EXPECT_TRUE(logged("PT2 true"));
  EXPECT_TRUE(active("MainCam"));
  EXPECT_FALSE(active("TruckCam"));
  // The pack is placed: driving stays on with the fork low, frame after frame.
  EXPECT_TRUE(driving());
  seconds(0.5);
  EXPECT_TRUE(driving());
  runTo(engine.gameTime() + 2);
  EXPECT_FALSE(active("TS2"));
  EXPECT_FALSE(active("TruckSet2"));
}

TEST_F(BagStationsTest, TheFinishShowsTwoSecondsAfterTheSecondPackNotBefore) {
  const double t0 = engine.gameTime();
  enter("TruckPlacementTriggerBase02Lev10", "Pack1");
  EXPECT_TRUE(logged("placed"));
  runTo(t0 + 1.9);
  EXPECT_FALSE(active("Finish"));
  runTo(t0 + 2.05);
  EXPECT_TRUE(active("Finish"));
  EXPECT_TRUE(driving());
}

TEST_F(BagStationsTest, AttachingHangsThePackOnTheForkAndTwoSecondsLaterOpensTheWayToTheTruck) {
  PlayerTriggerLev10::PlayerTriggerBool01 = true;
  SceneObject* first = obj("Pack0");
  SceneObject* second = obj("Pack1");
  enter("BagsAttachLev10");
  EXPECT_EQ(first->parent(), obj("Fork"));
  EXPECT_TRUE(held());
  EXPECT_FALSE(first->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(static_cast<bool>(PlayerTriggerLev10::PlayerTriggerBool01));
  EXPECT_FALSE(active("Arrow0"));
  runTo(engine.gameTime() + 2.05);
  EXPECT_FALSE(held());
  EXPECT_TRUE(active("TruckSet2"));
  EXPECT_FALSE(active("Set01"));
  EXPECT_TRUE(active("MainCam"));

  // The dock level's second pack: attached, the lifter left alone.
  enter("BagsAttach02Lev8");
  EXPECT_EQ(second->parent(), obj("Fork"));
  EXPECT_FALSE(held());
}

class FirstBagLevelTest : public BagStationsTest {
 protected:
  void SetUp() override {
    BagStationsTest::SetUp();
    obj("First")->setActive(true);
    seconds(1.0 / 60);
  }
};

TEST_F(FirstBagLevelTest, AfterTheAttachOnlyTheForksUpButtonGivesDrivingBack) {
  obj("BagsCam")->setActive(true);  // as the hub keeps it while the pick-up stop's flag is set
  Lifter::LifUpBool = true;         // the up button held while the fork reaches the pack
  SceneObject* pack = obj("Pack0");
  enter("First/BagsAttach");
  EXPECT_FALSE(static_cast<bool>(Lifter::LifUpBool));
  EXPECT_EQ(pack->parent(), obj("Fork"));
  EXPECT_TRUE(active("LoadArea0"));
  seconds(1.0 / 60);
  EXPECT_TRUE(held());
  EXPECT_FALSE(driving());
  seconds(1);
  EXPECT_TRUE(held());
  Lifter::LifUpBool = true;  // pressed again
  seconds(1.0 / 60);
  EXPECT_TRUE(driving());
  EXPECT_FALSE(held());
  EXPECT_TRUE(active("BagsCam"));  // the bag camera stays until 4 s after the attach
  runTo(engine.gameTime() + 3.1);
  EXPECT_FALSE(active("BagsCam"));
  EXPECT_TRUE(active("MainCam"));
}

TEST_F(FirstBagLevelTest, TheHubGivesDrivingBackOnTheFirstLoweringOnceTheButtonsAreUp) {
  setFork(-0.2f);
  seconds(1.0 / 60);
  EXPECT_TRUE(driving());  // untouched: the buttons are not up
  enter("First/PlayerTrigger");
  EXPECT_TRUE(logged("Player Triggered"));
  EXPECT_FALSE(driving());
  seconds(1.0 / 60);
  EXPECT_TRUE(driving());
  EXPECT_FALSE(held());
  EXPECT_FALSE(static_cast<bool>(GameManager00::BagsBool));
  obj("Race")->setActive(false);
  seconds(0.2);
  EXPECT_FALSE(active("Race"));  // later lowerings change nothing
}

TEST_F(FirstBagLevelTest, APackPlacedInTheTenthLevelKeepsTheFirstTruckStopsDrivingOn) {
  // An earlier play of the tenth level placed its first pack and left the flag set.
  TruckPlacementTriggerBaseLev10::ButtonCheckBool = true;
  setFork(0.2f);
  obj("Up")->setActive(true);
  obj("Down")->setActive(true);
  enter("First/TruckPlacementTriggerLev04");
  seconds(1.0 / 60);
  EXPECT_TRUE(driving());
}

}  // namespace
}  // namespace gw::test

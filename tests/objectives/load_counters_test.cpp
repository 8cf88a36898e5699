#include "objectives/load_counters.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "objectives/finish_trigger.h"
#include "objectives/hazards.h"
#include "objectives/load_display.h"
#include "objectives/work_level_managers.h"
#include "objectives_fixture.h"
#include "platform/car_controller.h"

namespace gw::test {
namespace {

class CountersTest : public ObjectivesTest {
 protected:
  // A fresh rock-tagged collider hits the component's object.
  template <class T>
  void hit(const std::string& target, const std::string& with = "Rock", bool retag = true) {
    SceneObject* rock = obj(with);
    if (retag) rock->setTag("Rocks");
    Collision c;
    c.other = rock->getComponent<Collider>();
    obj(target)->getComponent<T>()->onCollision(c);
  }
  std::string number(const std::string& path) const {
    return obj(path)->getComponent<Text>()->text;
  }
  float bar(const std::string& path) const { return obj(path)->getComponent<Slider>()->value; }
};

// A real fall: the rock lands in the pit, counts, is re-tagged, and bouncing or resting there
// counts nothing more.
TEST_F(CountersTest, ARockLandingInThePitCountsOnce) {
  start("Counters", 2, 1);
  seconds(1.5);
  EXPECT_EQ(obj("Pit")->getComponent<RocksHitTrigger>()->RockAmount, 5);
  EXPECT_EQ(obj("Rock")->tag(), "Untagged");
  EXPECT_EQ(number("Num3"), "5");
  obj("Rock")->setPosition({0, 3, 0});
  seconds(1.5);
  EXPECT_EQ(obj("Pit")->getComponent<RocksHitTrigger>()->RockAmount, 5) << "a counted rock";
}

TEST_F(CountersTest, TheTwentiethRockShowsTheFinish) {
  start("Counters", 2, 1);
  for (int i = 0; i < 19; ++i) hit<RocksHitTrigger>("Pit");
  EXPECT_FALSE(active("Finish3"));
  hit<RocksHitTrigger>("Pit", "Stone", false);
  EXPECT_FALSE(active("Finish3")) << "untagged stones do not count";
  hit<RocksHitTrigger>("Pit");
  EXPECT_TRUE(active("Finish3"));
  EXPECT_EQ(number("Num3"), "100");
}

// Loader levels: the rock that reaches the goal schedules the finish 2 s later; elsewhere the
// count never moves. The number shows the bar's value, so 120 reads as its limit.
TEST_F(CountersTest, LoaderCountsByLevel) {
  struct Case {
    int level;
    int rocksToGoal;  // 0: never
    const char* numberAtGoal;
    bool activatesVehicle;
  };
  for (Case c : {Case{1, 4, "100", true}, Case{4, 7, "100", false}, Case{0, 0, "0", true},
                 Case{3, 0, "0", false}}) {
    SCOPED_TRACE(c.level);
    start("Counters", 3, c.level, 2);
    EXPECT_EQ(active("V2"), c.activatesVehicle);
    const int n = c.rocksToGoal ? c.rocksToGoal : 8;
    for (int i = 0; i < n - 1; ++i) hit<RocksHitTrigger1>("Bin");
    seconds(2.5);
    EXPECT_FALSE(active("Finish4"));
    hit<RocksHitTrigger1>("Bin");
    seconds(1.9);
    EXPECT_FALSE(active("Finish4"));
    seconds(0.2);
    EXPECT_EQ(active("Finish4"), c.rocksToGoal != 0);
    EXPECT_EQ(number("Num4"), c.numberAtGoal);
    EXPECT_EQ(logged("RockHitttt"), c.level == 4);
  }
}

// Road roller: a "Player" entry counts 20 at level indices 1 and 3; any collider refreshes the
// bar; the fourth pile (80) shows the finish at once; a pile hit twice before it goes counts
// twice, and it goes one second after the hit.
TEST_F(CountersTest, SandPilesCountTowardsEighty) {
  for (int level : {1, 3, 2}) {
    SCOPED_TRACE(level);
    start("Counters", 4, level);
    auto* m = obj("m5")->getComponent<G_ManagerMode5Lev2>();
    Collider* truck = obj("Truck")->getComponent<Collider>();
    Collider* rock = obj("Rock")->getComponent<Collider>();
    auto* pile = obj("Pile0")->getComponent<SandDown>();
    pile->onTriggerEnter(*truck);
    pile->onTriggerEnter(*truck);
    EXPECT_TRUE(logged("hityuyyy"));
    EXPECT_TRUE(obj("Pile0/Heap0")->getComponent<Animator>()->enabled()) << "the pile flattens";
    const int per = level == 2 ? 0 : 20;
    EXPECT_EQ(m->RockAmount, 2 * per);
    m->RockAmount = 60;  // three piles' worth, set behind the bar's back
    obj("Pile1")->getComponent<SandDown>()->onTriggerEnter(*rock);
    EXPECT_FALSE(active("Finish5"));
    EXPECT_EQ(number("Num5"), "60") << "any collider refreshes the number";
    obj("Pile1")->getComponent<SandDown>()->onTriggerEnter(*truck);
    EXPECT_EQ(active("Finish5"), level != 2);
    seconds(0.9);
    EXPECT_TRUE(active("Pile0"));
    seconds(0.2);
    EXPECT_FALSE(active("Pile0"));
  }
}

// From 500 the tenth wall hit fails the vehicle once: the panel shows and the finish
// trigger's mode objects go; later hits only lower the health.
TEST_F(CountersTest, TheTenthWallHitFails) {
  start("Counters", 0, 8);
  obj("Finish")->setActive(true);
  seconds(0.1);
  auto* health = obj("Truck")->getComponent<PlayerHealth>();
  Collision c;
  c.other = obj("Wall")->getComponent<Collider>();
  for (int i = 0; i < 9; ++i) health->onCollision(c);
  EXPECT_EQ(health->CurrentHealth, 50);
  EXPECT_FALSE(active("FailPanel"));
  EXPECT_FALSE(PlayerHealth::fail);
  health->onCollision(c);
  EXPECT_TRUE(active("FailPanel"));
  EXPECT_FALSE(active("Hud"));
  EXPECT_TRUE(PlayerHealth::fail);
  obj("FailPanel")->setActive(false);
  health->onCollision(c);
  EXPECT_EQ(health->CurrentHealth, -50);
  EXPECT_FLOAT_EQ(bar("HealthBar"), 0) << "the bar stops at its end";
  EXPECT_FALSE(active("FailPanel")) << "fails once";
  EXPECT_TRUE(logged("Decrease 100%"));

  Collision notWall;
  notWall.other = obj("StopWall")->getComponent<Collider>();
  health->onCollision(notWall);
  EXPECT_EQ(health->CurrentHealth, -50);
}

// The truck drives into the wall for real: one hit per start of contact, not one per frame.
TEST_F(CountersTest, PressingAgainstAWallIsOneHit) {
  start("Counters", 0, 8);
  obj("Truck")->getComponent<CarController>()->setEnabled(false);
  auto* body = obj("Truck")->getComponent<RigidBody>();
  for (int i = 0; i < 180; ++i) {
    body->setVelocity({0, 0, 4});
    engine.step(1.0 / 60);
  }
  EXPECT_EQ(obj("Truck")->getComponent<PlayerHealth>()->CurrentHealth, 450);
}

TEST_F(CountersTest, WallHitStopsEveryVehicleForTheRestOfTheLevel) {
  start("Counters", 0, 8);
  auto* stop = obj("StopWall")->getComponent<WallHit>();
  Collision c;
  c.other = obj("Rock")->getComponent<Collider>();
  stop->onCollision(c);
  EXPECT_GT(obj("Other")->getComponent<CarController>()->maxSpeed, 0) << "a rock is no vehicle";
  c.other = obj("Truck")->getComponent<Collider>();
  stop->onCollision(c);
  EXPECT_TRUE(logged("hitttt"));
  for (const char* v : {"Truck", "Other"}) {
    auto* car = obj(v)->getComponent<CarController>();
    EXPECT_EQ(car->maxSpeed, 0) << v;
    car->setInput(1, 0);
  }
  seconds(1);
  EXPECT_LT(obj("Other")->getComponent<RigidBody>()->velocity().length(), 0.01f);
}

TEST(TaskLineTest, CountsStartedItemsUpToTheTotal) {
  TaskLine t;
  t.label = "Rocks";
  t.perItem = 30;
  t.items = 4;
  struct Row {
    float value;
    const char* line;
  };
  for (Row r : {Row{0, "Rocks: 0 of 4"}, Row{30, "Rocks: 1 of 4"}, Row{29.9999f, "Rocks: 1 of 4"},
                Row{90, "Rocks: 3 of 4"}, Row{100, "Rocks: 4 of 4"}, Row{500, "Rocks: 4 of 4"}})
    EXPECT_EQ(t.lineFor(r.value), r.line) << r.value;
}

// A level's task without a count (the bag levels' line) is the label itself.
TEST_F(ObjectivesTest, TaskLineWithoutABarShowsItsLabel) {
  SceneObject* o = engine.createObject("TaskHintText");
  auto* text = o->addComponent<Text>();
  text->text = "Drive to the finish flag";
  auto* task = o->addComponent<TaskLine>();
  task->line = text->refAs<Text>();
  task->label = "Load both bag packs onto the truck";
  seconds(1.0 / 60);
  EXPECT_EQ(text->text, "Load both bag packs onto the truck");
}

// The line follows its bar, and a label or total changed in play, frame by frame.
TEST_F(ObjectivesTest, TaskLineFollowsItsBarAndItsFields) {
  SceneObject* o = engine.createObject("TaskHintText");
  auto* text = o->addComponent<Text>();
  auto* bar = o->addComponent<Slider>();
  bar->maxValue = 100;
  auto* task = o->addComponent<TaskLine>();
  task->line = text->refAs<Text>();
  task->bar = bar->refAs<Slider>();
  task->label = "Sand";
  task->perItem = 10;
  task->items = 3;
  struct Step {
    std::function<void()> change;
    const char* shows;
  };
  const std::vector<Step> steps = {
      {[] {}, "Sand: 0 of 3"},
      {[bar] { bar->value = 4; }, "Sand: 1 of 3"},
      {[bar] { bar->value = 7; }, "Sand: 1 of 3"},
      {[task] { task->label = "Gravel"; }, "Gravel: 1 of 3"},
      {[task] { task->items = 5; }, "Gravel: 1 of 5"},
      {[text] { text->text = "overwritten"; }, "Gravel: 1 of 5"},
      {[bar] { bar->value = 25; }, "Gravel: 3 of 5"},
  };
  for (const Step& s : steps) {
    s.change();
    engine.step(1.0 / 60);
    EXPECT_EQ(text->text, s.shows);
  }
}

}  // namespace
}  // namespace gw::test

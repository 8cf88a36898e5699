#include <cmath>
#include <functional>

#include "engine/core/reflection.h"
#include "platform/traffic_system.h"
#include "platform_fixture.h"

namespace gw::test {
namespace {

class TrafficTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    load("Traffic");
    traffic = engine.findPath("Traffic")->getComponent<TrafficSystem>();
    for (int i = 0; i < 6; ++i) cars.push_back(engine.findPath("Pool/Car" + std::to_string(i)));
  }
  int liveCars() const {
    int n = 0;
    for (auto* c : cars) n += c->activeInHierarchy();
    return n;
  }
  // One of the cars on the road (the last of the pool that is).
  SceneObject* liveCar() const {
    SceneObject* car = nullptr;
    for (auto* c : cars)
      if (c->activeInHierarchy()) car = c;
    return car;
  }
  static float flatDistance(const SceneObject* c, Vec3 centre) {
    return distance(Vec3{c->position().x, 0, c->position().z}, Vec3{centre.x, 0, centre.z});
  }
  TrafficSystem* traffic = nullptr;
  std::vector<SceneObject*> cars;
};

TEST_F(TrafficTest, NothingMovesUntilStartedThenCarsDriveTheLane) {
  seconds(2);
  EXPECT_EQ(traffic->activeCount(), 0);
  EXPECT_EQ(liveCars(), 0);

  traffic->startTraffic();
  EXPECT_EQ(traffic->activeCount(), 4);
  EXPECT_EQ(liveCars(), 4);
  std::vector<Vec3> before;
  for (auto* c : cars) before.push_back(c->position());
  seconds(3);
  for (size_t i = 0; i < cars.size(); ++i) {
    if (!cars[i]->activeInHierarchy()) continue;
    Vec3 p = cars[i]->position();
    EXPECT_GT(distance(p, before[i]), 15) << cars[i]->name();
    // On the square: one coordinate sits on +-60.
    float off = std::min(std::fabs(std::fabs(p.x) - 60), std::fabs(std::fabs(p.z) - 60));
    EXPECT_LT(off, 0.01) << cars[i]->name() << " left its lane";
  }
}

TEST_F(TrafficTest, ClearingARadiusAndChangingTheDensity) {
  traffic->startTraffic();
  seconds(1);
  ASSERT_EQ(traffic->activeCount(), 4);
  Vec3 centre{-60, 0, -60};
  float radius = 70;
  int inside = 0;
  for (auto* c : cars)
    if (c->activeInHierarchy() && flatDistance(c, centre) <= radius) ++inside;
  ASSERT_GT(inside, 0);
  ASSERT_LT(inside, 4);
  traffic->clearTrafficInArea(centre, radius);
  EXPECT_EQ(traffic->activeCount(), 4 - inside);
  for (auto* c : cars) {
    if (!c->activeInHierarchy()) continue;
    EXPECT_GT(flatDistance(c, centre), radius);
  }

  // The cleared area stays free for a moment, so no car is put straight back into it.
  engine.step(1.0 / 60);
  for (auto* c : cars) {
    if (!c->activeInHierarchy()) continue;
    EXPECT_GT(flatDistance(c, centre), radius - 1);
  }

  struct Step {
    int asked, kept;
  };
  for (auto [asked, kept] : {Step{2, 2}, Step{5, 5}, Step{50, 6}, Step{-3, 0}}) {
    traffic->setTargetDensity(asked);
    seconds(4);
    EXPECT_EQ(traffic->activeCount(), kept) << "density " << asked;
    EXPECT_EQ(liveCars(), kept) << "density " << asked;
  }
}

TEST_F(TrafficTest, CarsWaitAtARedLightAndGoOnGreen) {
  SceneObject* junction = engine.createObject("Junction");
  junction->setPosition({0, 0, -60});
  traffic->junctions = {junction->ref()};
  traffic->greenLightTime = 20;
  traffic->yellowLightTime = 2;
  traffic->setTargetDensity(1);
  traffic->startTraffic();
  SceneObject* car = liveCar();
  ASSERT_NE(car, nullptr);
  ASSERT_NEAR(car->position().z, -60, 0.01);  // first along the east-bound side
  ASSERT_LT(car->position().x, -20);

  // East-west is red for the first green + yellow of the cycle.
  EXPECT_EQ(traffic->lightFor({1, 0, 0}), TrafficSystem::Light::Red);
  EXPECT_EQ(traffic->lightFor({0, 0, 1}), TrafficSystem::Light::Green);
  seconds(15);
  EXPECT_GT(car->position().x, -6 - traffic->stopDistance - 0.5f);
  EXPECT_LT(car->position().x, -6);
  seconds(12);  // green from 22 s
  EXPECT_EQ(traffic->lightFor({1, 0, 0}), TrafficSystem::Light::Green);
  EXPECT_GT(car->position().x, 5);
}

TEST_F(TrafficTest, ACarTurnedFromOutsideFacesTheWayItDrivesAgainAtTheNextFrame) {
  // A car keeps its turn while it drives straight on: whatever else turns it, or its parent,
  // must not outlast the next frame.
  struct Case {
    const char* what;
    std::function<void(SceneObject& car)> turn;
  };
  const std::vector<Case> cases = {
      {"the car itself", [](SceneObject& car) { car.setLocalRotation(Quat::euler(0, 123, 0)); }},
      {"its parent", [](SceneObject& car) { car.parent()->setLocalRotation(Quat::euler(0, 2, 0)); }},
  };
  traffic->setTargetDensity(1);
  traffic->startTraffic();
  SceneObject* car = liveCar();
  ASSERT_NE(car, nullptr);
  auto facesItsWay = [this, car](const char* when) {
    const Vec3 from = car->position();
    engine.step(1.0 / 60);
    const Vec3 way = Vec3{car->position().x - from.x, 0, car->position().z - from.z}.normalized();
    EXPECT_GT(dot(car->rotation().forward(), way), 0.99999f) << when;
  };
  seconds(0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    facesItsWay("before");
    c.turn(*car);
    facesItsWay("after");
  }
}

// Built in code: the pool and lanes are filled after the component exists.
TEST(TrafficInCode, PoolFilledAfterCreationIsUsed) {
  Engine engine;
  auto* traffic = engine.createObject("Traffic")->addComponent<TrafficSystem>();
  SceneObject* lane = engine.createObject("Lane");
  for (int k = 0; k < 8; ++k) engine.createObject("wp", lane)->setPosition({k * 10.0f, 0, 20});
  traffic->lanes = {lane->ref()};
  for (int i = 0; i < 3; ++i) traffic->pool.push_back(engine.createObject("car")->ref());
  traffic->minSpawnDistance = 0;
  traffic->startTraffic();
  EXPECT_EQ(traffic->activeCount(), 3);
  // A pool car destroyed by the game is simply gone from the traffic.
  traffic->pool[0]->destroy();
  engine.step(1.0 / 60);
  EXPECT_EQ(traffic->activeCount(), 2);
}

}  // namespace
}  // namespace gw::test

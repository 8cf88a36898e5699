#include <cmath>

#include "engine/core/reflection.h"
#include "engine/persist/prefs.h"
#include "engine/physics/rigid_body.h"
#include "platform/car_controller.h"
#include "platform/drive_input.h"
#include "platform/route_driver.h"
#include "platform/route_guide.h"
#include "platform/route_path.h"
#include "platform_fixture.h"

namespace gw::test {
namespace {

// An S of a course: up 20, a diagonal 20 to the right over 15, up 25 (x, z).
RoutePath course() { return RoutePath({{0, 0}, {0, 20}, {20, 35}, {20, 60}}); }

TEST(RoutePathTest, NearestPointsAndPointsAlong) {
  RoutePath r = course();
  EXPECT_FLOAT_EQ(r.length(), 20 + 25 + 25);
  struct Case {
    Vec2 p;
    size_t leg;
    float along, distance;
    const char* what;
  };
  for (auto [p, leg, along, distance, what] : {
           Case{{-3, 10}, 0, 10, 3, "beside the first leg"},
           Case{{0, -5}, 0, 0, 5, "behind the start: its start"},
           Case{{10, 27.5f}, 1, 32.5f, 0, "on the diagonal's middle"},
           Case{{0, 20}, 1, 20, 0, "on a corner: the later leg"},
           Case{{25, 70}, 2, 70, 11.18034f, "past the end: the end"},
       }) {
    RoutePath::Spot s = r.nearest(p);
    EXPECT_EQ(s.leg, leg) << what;
    EXPECT_NEAR(s.along, along, 1e-3) << what;
    EXPECT_NEAR(s.distance, distance, 1e-3) << what;
  }
  EXPECT_EQ(r.nearest({0, 10}, 2).leg, 2u) << "legs before fromLeg are skipped";
  Vec2 mid = r.pointAt(32.5f);
  EXPECT_NEAR(mid.x, 10, 1e-3);
  EXPECT_NEAR(mid.y, 27.5f, 1e-3);
  EXPECT_EQ(r.pointAt(-4), (Vec2{0, 0}));
  EXPECT_EQ(r.pointAt(500), (Vec2{20, 60}));
  EXPECT_NEAR(r.legHeading(1), std::atan2(20.0f, 15.0f) * kRadToDeg, 1e-3);
  EXPECT_FALSE(RoutePath({{1, 1}}).usable());
  EXPECT_NEAR(headingDelta(350, 10), 20, 1e-4);
  EXPECT_NEAR(headingDelta(10, 350), -20, 1e-4);
}

// The driver on the real car: it keeps to the route, slows into the corner and arrives.
class RouteDriverTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    load("Drive");
    car = engine.findPath("Car");
    controller = car->getComponent<CarController>();
    seconds(0.5);
  }
  void TearDown() override {
    DriveInput::clearScripted();
    PlatformTest::TearDown();
  }
  SceneObject* car = nullptr;
  CarController* controller = nullptr;
};

TEST_F(RouteDriverTest, DrivesTheCourseCloseToItsLineAndArrives) {
  RoutePath route = course();
  RouteDriver driver(route, controller->maxSpeed, controller->turnRate);
  float worst = 0, cornerSpeed = 99, topSpeed = 0;
  double t = 0;
  bool arrived = false;
  for (; t < 30 && !arrived; t += 1.0 / 60) {
    Vec3 p = car->position();
    auto c = driver.step({{p.x, p.z}, car->eulerAngles().y, controller->speed()});
    arrived = c.arrived;
    worst = std::max(worst, route.nearest({p.x, p.z}).distance);
    topSpeed = std::max(topSpeed, controller->speed());
    if (std::hypot(p.x, p.z - 20) < 3) cornerSpeed = std::min(cornerSpeed, controller->speed());
    DriveInput::setScripted(c.throttle, c.steer);
    engine.step(1.0 / 60);
  }
  EXPECT_TRUE(arrived) << "stopped at " << car->position().x << ", " << car->position().z;
  EXPECT_LT(t, 15);
  EXPECT_LT(worst, 2.5f) << "strayed from the route";
  EXPECT_LT(cornerSpeed, topSpeed - 1) << "took the corner at full speed";
}

TEST_F(RouteDriverTest, SteersTowardsTheWayAndBrakesWhenFacingAway) {
  // Standing at the start facing +z, with the route turning right at once: steer right.
  RouteDriver right(RoutePath({{0, 0}, {0, 2}, {30, 4}}), 10, 70);
  auto c = right.step({{0, 0}, 0, 5});
  EXPECT_GT(c.steer, 0.5f);
  // Fast and facing away from the route (it lies behind): brake, steer round.
  RouteDriver back(RoutePath({{0, 0}, {0, -30}}), 10, 70);
  c = back.step({{0, 0}, 0, 9});
  EXPECT_LT(c.throttle, 0);
  EXPECT_FALSE(c.arrived);
  // At the last point: arrived.
  EXPECT_TRUE(back.step({{0, -29}, 180, 3}).arrived);
}

TEST_F(RouteDriverTest, ArrowPointsAlongTheRouteAndStaysHiddenWithoutOne) {
  Prefs store;
  setPrefs(&store);
  SceneObject* routeObj = engine.createObject("Route");
  const RoutePath r = course();
  for (Vec2 p : r.points()) {
    SceneObject* wp = engine.createObject("WP");
    wp->setParent(routeObj);
    wp->setPosition({p.x, 0, p.y});
  }
  SceneObject* arrow = engine.createObject("Arrow");
  auto* guide = engine.createObject("Guide")->addComponent<RouteGuide>();
  guide->follower = car->ref();
  guide->arrow = arrow->ref();
  guide->routes = {ObjectRef(), routeObj->ref()};
  guide->routeIndexKey = "Level";
  guide->lead = 10;
  guide->ahead = 6;
  guide->height = 3;

  // Level 1 has the route: before the corner the arrow leads up the first leg ...
  store.setInt("Level", 1);
  car->setPosition({0, 0.75f, 2});
  guide->onStart();
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_NEAR(arrow->position().z, 8, 1e-3);
  EXPECT_NEAR(arrow->position().y, 3.75f, 1e-3);
  EXPECT_NEAR(arrow->eulerAngles().y, 0, 0.5);
  // ... and near the corner it already points round it, to the right.
  car->setPosition({0, 0.75f, 17});
  guide->onFrame();
  float yaw = arrow->eulerAngles().y;
  EXPECT_GT(yaw, 20);
  EXPECT_LT(yaw, 60);
  // The machine stands: a longer lead, or another route, still moves the arrow at once.
  const Vec3 before = arrow->position();
  guide->lead = 20;
  guide->onFrame();
  EXPECT_GT(distance(arrow->position(), before), 0.5f);
  SceneObject* other = engine.createObject("Other");
  for (float z : {-20.0f, -40.0f}) {
    SceneObject* wp = engine.createObject("WP");
    wp->setParent(other);
    wp->setPosition({50, 0, z});
  }
  guide->setRoute(other);
  guide->onFrame();
  EXPECT_LT(arrow->position().z, 17);
  EXPECT_GT(arrow->position().x, 1);
  guide->setRoute(routeObj);
  guide->lead = 10;
  guide->onFrame();
  EXPECT_NEAR(arrow->eulerAngles().y, yaw, 1e-3);
  // Hidden by someone else (the finish), it stays hidden.
  arrow->setActive(false);
  guide->onFrame();
  EXPECT_FALSE(arrow->activeSelf());

  // Level 0 has no route: the arrow is hidden from the start.
  arrow->setActive(true);
  store.setInt("Level", 0);
  guide->onStart();
  EXPECT_FALSE(arrow->activeSelf());
  setPrefs(nullptr);
}

}  // namespace
}  // namespace gw::test

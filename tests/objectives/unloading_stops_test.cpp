#include "objectives/unloading_stops.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "objectives_fixture.h"

namespace gw::test {
namespace {

// One stop and what it drives; the sand stop's tailgates are per vehicle, the stone stop's one.
struct StopCase {
  const char* name;
  const char* stop;
  const char* button;
  const char* finish;
  const char* tailgate;  // for vehicle index 1
  const char* sound;
  double finishAt;
  // The pouring load and its sound: when they go off again (nullopt: they stay).
  std::optional<double> loadOffAt;
  double soundOnAt, soundOffAt;
};

const std::vector<StopCase> kStops = {
    {"sand", "sandStop", "SandUnloadBtn", "SandFinish", "T1/Plate", "SandSound", 10, 10, 4, 10},
    {"stones", "stoneStop", "StoneUnloadBtn", "StoneFinish", "StonePlate", "StoneSound", 6,
     std::nullopt, 2, 6},
};

class UnloadTest : public ObjectivesTest, public ::testing::WithParamInterface<size_t> {
 protected:
  const StopCase& c() const { return kStops[GetParam()]; }
  bool animating(const std::string& path) const {
    return obj(path)->getComponent<Animator>()->enabled();
  }
  // The truck of vehicle index 1 drives into the stop.
  void arrive() {
    obj("T1")->setPosition({0, 0.5f, 40});
    engine.step(1.0 / 60);
  }
};

TEST_P(UnloadTest, StartStepHidesTheButtonFinishAndLoad) {
  start("Unload", 1, 2, 1);
  EXPECT_FALSE(active(c().button));
  EXPECT_FALSE(active(c().finish));
  EXPECT_FALSE(active("T1/Load"));
  EXPECT_TRUE(active("T0/Load")) << "only the chosen truck's";
  EXPECT_FALSE(animating("T1/Back"));
  EXPECT_FALSE(animating(c().tailgate));
  EXPECT_FALSE(animating("Mountain"));
}

// A "Player" entry parks the truck at the spot's local position and world rotation and shows
// the button; the stop stays armed for the next entry.
TEST_P(UnloadTest, EntryParksTheTruckAndShowsTheButton) {
  start("Unload", 2, 2, 1);
  obj("Crate")->setPosition({0, 0.5f, 40});
  engine.step(1.0 / 60);
  EXPECT_FALSE(active(c().button)) << "only a \"Player\" counts";
  obj("Crate")->setPosition({0, 0.5f, -40});

  arrive();
  EXPECT_TRUE(logged("Atacka"));
  EXPECT_TRUE(active(c().button));
  SceneObject* truck = obj("T1");
  EXPECT_TRUE(truck->getComponent<RigidBody>()->isKinematic());
  SceneObject* spot = obj("Yard/Spot");
  const Vec3 p = truck->localPosition(), want = spot->localPosition();
  EXPECT_NEAR(p.x, want.x, 1e-5);
  EXPECT_NEAR(p.y, want.y, 1e-5);
  EXPECT_NEAR(p.z, want.z, 1e-5);
  EXPECT_GT((spot->position() - want).length(), 50) << "the fixture's spot must sit far away";
  EXPECT_LT(angleBetween(truck->rotation(), spot->rotation()), 0.01f);
  EXPECT_FALSE(active("Respawn"));
  EXPECT_FALSE(active("Map"));
  EXPECT_TRUE(obj(c().stop)->getComponent<BoxCollider>()->enabled());
}

// The stone stop hides the pause and level buttons in Rock picking only, and shows its overlay
// for 1.5 s.
TEST_F(ObjectivesTest, StoneStopOverlayAndButtonsByMode) {
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    start("Unload", mode, 2, 1);
    obj("T1")->setPosition({0, 0.5f, 40});
    engine.step(1.0 / 60);
    EXPECT_EQ(active("PauseBtn"), mode != 2);
    EXPECT_EQ(active("LevelBtn"), mode != 2);
    EXPECT_TRUE(active("Overlay"));
    seconds(1.4);
    EXPECT_TRUE(active("Overlay"));
    seconds(0.2);
    EXPECT_FALSE(active("Overlay"));
  }
}

// The unload button tips the body at once, opens the tailgate at 2 s, pours from 4 s and shows
// the finish at the end (10 s for sand, 6 s for stones).
TEST_P(UnloadTest, UnloadSequenceTimings) {
  const StopCase& s = c();
  start("Unload", 1, 2, 1);
  arrive();
  const double t0 = engine.gameTime();
  obj(s.button)->getComponent<Button>()->click();
  EXPECT_TRUE(animating("T1/Back"));
  struct Sample {
    double at;
    bool tailgate, load, sound, finish;
  };
  std::vector<Sample> samples;
  for (double at : {1.9, 2.1, 3.9, 4.1, s.finishAt - 0.1, s.finishAt + 0.1, 14.0}) {
    const bool loadOn = at > 4 && (!s.loadOffAt || at < *s.loadOffAt);
    samples.push_back({at, at > 2, loadOn, at > s.soundOnAt && at<s.soundOffAt, at> s.finishAt});
  }
  for (const Sample& x : samples) {
    runTo(t0 + x.at);
    SCOPED_TRACE(x.at);
    EXPECT_EQ(animating(s.tailgate), x.tailgate);
    EXPECT_EQ(active("T1/Load"), x.load);
    EXPECT_EQ(active(s.sound), x.sound);
    EXPECT_EQ(active(s.finish), x.finish);
    if (std::string(s.stop) == "sandStop") {
      EXPECT_EQ(animating("Mountain"), x.at > 4);
    }
  }
}

// Every press schedules the whole sequence again, each step after its own press.
TEST_P(UnloadTest, PressingTwiceRunsTheSequenceTwice) {
  const StopCase& s = c();
  start("Unload", 1, 2, 1);
  arrive();
  const double t0 = engine.gameTime();
  Button* button = obj(s.button)->getComponent<Button>();
  button->click();
  runTo(t0 + 1);
  button->click();
  runTo(t0 + 2.5);
  ASSERT_TRUE(animating(s.tailgate));
  obj(s.tailgate)->getComponent<Animator>()->setEnabled(false);
  runTo(t0 + 3.1);
  EXPECT_TRUE(animating(s.tailgate)) << "the second press opens it again at 2 s after it";
  runTo(t0 + s.finishAt + 0.5);
  ASSERT_TRUE(active(s.finish));
  obj(s.finish)->setActive(false);
  runTo(t0 + s.finishAt + 1.1);
  EXPECT_TRUE(active(s.finish));
}

INSTANTIATE_TEST_SUITE_P(Stops, UnloadTest, ::testing::Range<size_t>(0, kStops.size()),
                         [](const auto& info) { return std::string(kStops[info.param].name); });

}  // namespace
}  // namespace gw::test

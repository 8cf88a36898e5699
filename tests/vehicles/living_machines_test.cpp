// Tracks, the motion watcher, checkpoints, display cars, skins, fades and particle sequences
// on a small fixture scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/media/material.h"
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "game_scene_test.h"
#include "platform/random.h"
#include "store/keys.h"
#include "vehicles/fades.h"
#include "vehicles/interface_components.h"
#include "vehicles/motion_watch.h"
#include "vehicles/particle_sequences.h"
#include "vehicles/sequences.h"
#include "vehicles/track_scroll.h"
#include "vehicles/vehicle_skins.h"

namespace gw::test {
namespace {

// Also the step that the fixture hands to its base, so seconds(1) runs 60 frames.
constexpr double kDt = 1.0 / 60;

class LivingTest : public GameSceneTest {
 protected:
  LivingTest() : GameSceneTest("vehicles/fixtures", kDt) {}
  // This hides the base class's load, hence the qualified call. Tests that load more than once
  // fetch their components again after each call.
  void load() { GameSceneTest::load("Living"); }
  // Reads what the renderer's material holds, not the value the scroller stores. The two differ in
  // sign when the tracks run in reverse.
  Vec2 appliedOffset(const std::string& path) {
    return at<MeshRenderer>(path).material().textureOffset(Material::kMainTexture);
  }
  Color paint(const std::string& path) { return at<MeshRenderer>(path).material().color; }
};

TEST_F(LivingTest, TracksStartStillAndFollowTheDriveButtonAfterTheirDelay) {
  load();
  Offset& left = at<Offset>("Digger/TrackL");
  Offset& drum = at<Offset>("Roller/Drum");
  RigidBody& body = at<RigidBody>("Digger");
  EXPECT_FALSE(left.enabled());
  EXPECT_FALSE(drum.enabled());

  // The press changes the drag at once, while the scrollers wait. By 0.45 s only the drum may be
  // running, and by 0.55 s both tracks must have joined it.
  at<Excavator>("Digger").WheelsRotationOnFn();
  at<Buildozer>("Roller").WheelsRotationOnFn();
  EXPECT_FLOAT_EQ(body.drag(), TrackDrive::kDriveDrag);
  seconds(0.45);
  EXPECT_FALSE(left.enabled());
  EXPECT_TRUE(drum.enabled()) << "the drum switches after 0.4 s";
  seconds(0.1);
  EXPECT_TRUE(left.enabled());
  EXPECT_TRUE(at<Offset>("Digger/TrackR").enabled());

  // A release within the delay after a press runs both switches, in order: off wins.
  at<Excavator>("Digger").WheelsRotationOffFn();
  EXPECT_FLOAT_EQ(body.drag(), TrackDrive::kRestDrag);
  at<Excavator>("Digger").WheelsRotationOnFn();
  at<Excavator>("Digger").WheelsRotationOffFn();
  // The wait outlasts the switch-on delay, which ended before 0.55 s above, so a switch-on that
  // won over the release would show here.
  seconds(0.6);
  EXPECT_FALSE(left.enabled());
}

TEST_F(LivingTest, ForwardScrollWrapsAfterTwentySecondsAndTheReverseStepMirrorsIt) {
  load();
  Offset& track = at<Offset>("Digger/TrackL");
  // The watcher stores its own reading of the body's motion in Check_Race on each step. Left on,
  // it would overwrite the values this test sets.
  at<Component>("Digger").object().getComponent<player>()->setEnabled(false);  // we set the flag
  track.setEnabled(true);
  store::Check_Race.set(1);
  // The scroll gains 0.1 per second, so 10 s gives 1.0 and 19.9 s gives 1.99. Another 0.2 s would
  // make 2.01, which is past the wrap and leaves a value near 0.
  seconds(10);
  EXPECT_NEAR(track.scroll().x, 1.0f, 0.01f);
  EXPECT_NEAR(appliedOffset("Digger/TrackL").x, 1.0f, 0.01f);
  EXPECT_FLOAT_EQ(appliedOffset("Digger/TrackL").y, 0.25f) << "y keeps the scene's offset";
  seconds(9.9);
  EXPECT_NEAR(track.scroll().x, 1.99f, 0.01f);
  seconds(0.2);
  EXPECT_LT(track.scroll().x, 0.05f) << "jumped back to 0 at 2";

  // Reverse: the stored value shrinks, the applied one is its negation, so both grow the same
  // way; at 0 it jumps to the full 2.
  seconds(10.0 - track.scroll().x / 0.1);  // to about 1.0
  store::Check_Race.set(2);
  float before = track.scroll().x;
  seconds(1);
  EXPECT_NEAR(track.scroll().x, before - 0.1f, 0.005f);
  EXPECT_NEAR(appliedOffset("Digger/TrackL").x, -(before - 0.1f), 0.005f);
  EXPECT_FLOAT_EQ(appliedOffset("Digger/TrackL").y, -0.25f);
  // One second of reverse is already spent, so before / 0.1 - 1 more seconds bring the scroll to
  // 0, and the extra 0.1 s carries it over the wrap. From 1.0 that is 9.1 s, ending near 1.99,
  // inside the tolerance.
  seconds(before / 0.1 - 1 + 0.1);
  EXPECT_NEAR(track.scroll().x, 2.0f, 0.02f) << "wrapped to maxSpeed";

  // Any other flag value holds the tracks where they are.
  store::Check_Race.set(0);
  before = track.scroll().x;
  seconds(1);
  EXPECT_FLOAT_EQ(track.scroll().x, before);
}

TEST_F(LivingTest, TheMotionWatcherStoresWhetherTheVehicleMoves) {
  load();
  RigidBody& body = at<RigidBody>("Digger");
  struct Case {
    Vec3 velocity, spin;
    bool asleep;
    int flag;
  };
  // Each row gives velocity, spin, sleep and the expected flag. A speed of 0.02 counts as moving
  // and 0.005 does not, so the threshold lies between them. Spin alone is enough, and a sleeping
  // body reads as still although it was just given a speed of 3.
  const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, false, 0},
                        {{0, 0, 0.02f}, {0, 0, 0}, false, 1},
                        {{0, 0, 0.005f}, {0, 0, 0}, false, 0},
                        {{0, 0, 0}, {0, 0.5f, 0}, false, 1},
                        {{0, 0, 3}, {0, 0, 0}, true, 0}};
  for (const Case& c : cases) {
    body.setVelocity(c.velocity);
    body.setAngularVelocity(c.spin);
    // Sleep comes after the velocities so that it acts on a body already set moving. Only the last
    // row uses it, so no later row depends on the body waking.
    if (c.asleep) body.sleep();
    engine.step(kDt);
    EXPECT_EQ(store::Check_Race.get(), c.flag) << c.velocity.z << " " << c.spin.y << c.asleep;
  }
}

TEST_F(LivingTest, ACheckpointCountsOnceAndItsParticlesFadeThenHideIt) {
  load();
  player& watcher = at<player>("Digger");
  BoxCollider& gate = at<BoxCollider>("Check");
  ParticleSystem& sparks = at<ParticleSystem>("Check/Sparks");
  seconds(0.5);
  EXPECT_TRUE(sparks.isPlaying());

  // Another tag does nothing.
  engine.findPath("Check")->setTag("Untagged");
  // The handler is called directly, so no contact has to be simulated. The tag is changed on the
  // same object between the two calls, which leaves it as the only difference.
  watcher.onTriggerEnter(gate);
  EXPECT_EQ(store::CHECK_POINT_COMPLETED.get(), 0);
  EXPECT_TRUE(gate.enabled());
  engine.findPath("Check")->setTag("CheckPoint");

  watcher.onTriggerEnter(gate);
  EXPECT_EQ(store::CHECK_POINT_COMPLETED.get(), 1);
  EXPECT_FALSE(gate.enabled()) << "a passed checkpoint cannot fire again";

  // The fade starts on the next frame and hides the checkpoint once alpha is 0.1: 0.54 s.
  seconds(0.5);
  EXPECT_FALSE(sparks.isPlaying());
  EXPECT_TRUE(engine.findPath("Check")->activeSelf());
  // Alpha falls from 1 to 0 in 0.6 s, so 0.5 s leaves about 0.17. One frame is worth about 0.03,
  // so the tolerance covers a fade that starts a frame late.
  EXPECT_NEAR(sparks.startColor.a, 1 - 0.5f / 0.6f, 0.04f);
  seconds(0.07);
  // The path still resolves, so the checkpoint is switched off and not destroyed.
  EXPECT_FALSE(engine.findPath("Check")->activeSelf());
}

TEST_F(LivingTest, DisplayCarsStepRightAndLeft) {
  load();
  RIGHTLEFT& row = at<RIGHTLEFT>("Cars");
  // One digit per car in list order, 1 for an active object, so a single comparison covers both
  // the car shown and those hidden.
  auto shown = [&] {
    std::string s;
    for (const auto& c : row.Cars) s += c->activeSelf() ? '1' : '0';
    return s;
  };
  const char* want[] = {"1000", "0100", "0010", "0001"};
  for (const char* w : want) {
    row.RightFn();
    EXPECT_EQ(shown(), w);
  }
  EXPECT_EQ(row.counter, 4);
  row.RightFn();  // past the four: only counts
  EXPECT_EQ(row.counter, 5);
  EXPECT_EQ(shown(), "0001");
  // From 5 the counter goes to 4, which is past the last car, and then to 3, whose car is already
  // showing. Only the third step, to 2, changes the row.
  row.LeftFn();
  row.LeftFn();
  EXPECT_EQ(row.counter, 3);
  EXPECT_EQ(shown(), "0001");
  row.LeftFn();
  EXPECT_EQ(shown(), "0011") << "left shows without hiding";
  row.counter = 0;
  row.LeftFn();  // before the first car: nothing to show, no crash
  EXPECT_EQ(row.counter, -1);
}

TEST_F(LivingTest, EveryButtonOnALiveObjectIsMadeInteractableEachFrame) {
  load();
  engine.createObject("Enabler")->addComponent<EnableAllUIButtons>();
  // Every button starts locked, so one that reads interactable later was released by the enabler.
  auto lockedOn = [&](const char* name, SceneObject* parent = nullptr) {
    Button* b = engine.createObject(name, parent)->addComponent<Button>();
    b->lock();
    return b;
  };
  Button* shown = lockedOn("Shown");
  SceneObject* panel = engine.createObject("Panel");
  panel->setActive(false);
  Button* hidden = lockedOn("Hidden", panel);
  Button* switchedOff = lockedOn("SwitchedOff");
  switchedOff->setEnabled(false);  // a switched-off component on a live object still counts
  frames(1);
  EXPECT_TRUE(shown->interactable);
  EXPECT_TRUE(switchedOff->interactable);
  EXPECT_FALSE(hidden->interactable) << "its object is not live";

  // Shown later, made later, or locked again: interactable by the next frame.
  panel->setActive(true);
  Button* late = lockedOn("Late");
  shown->lock();
  frames(1);
  EXPECT_TRUE(hidden->interactable);
  EXPECT_TRUE(late->interactable);
  EXPECT_TRUE(shown->interactable);

  // A destroyed button is skipped, not touched after it is freed.
  late->object().destroy();
  // The pointer to the late button must not be read from here on. The frames only have to run
  // without the enabler touching it.
  frames(2);
  EXPECT_TRUE(shown->interactable);
}

TEST_F(LivingTest, SkinsApplyOnlyForTheirLiteral) {
  struct Case {
    const char* excavatorKey;
    const char* carryKey;
    bool excavatorSkinned, carrySkinned;
  };
  // The match is exact: another number, an empty value, different case or a trailing space each
  // leave the scene's own paint.
  const Case cases[] = {{"ExcavatorTex01", "CarryTex01", true, true},
                        {"ExcavatorTex02", "", false, false},
                        {"", "CarryTex01", false, true},
                        {"excavatortex01", "CarryTex01 ", false, false}};
  const Color stockExcavator{0xf2 / 255.0f, 0xb7 / 255.0f, 0x05 / 255.0f, 1};
  for (const Case& c : cases) {
    // The keys are stored before the load and no frame is stepped before the colours are read, so
    // the skins have to be applied during the load itself.
    store::SetExcavatorTex.set(c.excavatorKey);
    store::SetCarryTex.set(c.carryKey);
    load();
    const MaterialScript2& s = at<MaterialScript2>("Skins");
    EXPECT_EQ(paint("Skins/ExcavatorBody"), c.excavatorSkinned ? s.Mat[0].color : stockExcavator)
        << c.excavatorKey;
    EXPECT_EQ(paint("Skins/CarryBody") == s.Mat[2].color, c.carrySkinned) << c.carryKey;
  }
}

TEST_F(LivingTest, TintFadesToClearInExactlyThirtySecondsAndKeepsItsParticlesOff) {
  load();
  MeshRenderer& glow = at<MeshRenderer>("Fader");
  const float start = glow.material().color.a;
  seconds(15);
  EXPECT_NEAR(glow.material().getColor("_TintColor").a, start / 2, 0.01f);
  EXPECT_FLOAT_EQ(glow.material().getColor("_TintColor").b, 1.0f) << "only alpha changes";
  EXPECT_FALSE(at<ParticleSystem>("Fader").isPlaying());
  // At 29.9 s some alpha must remain, and at 30.05 s it must be exactly 0. A fade that merely came
  // close to clear would fail the last check.
  seconds(14.9);
  EXPECT_GT(glow.material().getColor("_TintColor").a, 0);
  seconds(0.15);
  EXPECT_EQ(glow.material().getColor("_TintColor").a, 0);
}

TEST_F(LivingTest, ColourBurstsRepeatOneShuffledOrder) {
  for (uint32_t seed : {1u, 2u, 3u, 7u}) {
    // Seeding before the load makes any random draw during loading repeatable. Several seeds are
    // tried because the checks must hold for whatever order comes out.
    random::seed(seed);
    load();
    ColorChangingParticle& burst = at<ColorChangingParticle>("Burst");
    ParticleSystem& p = at<ParticleSystem>("Burst");
    ASSERT_EQ(burst.colorSequence.size(), 3u);
    std::vector<Color> first;
    for (int i = 0; i < 3; ++i) {
      burst.PlayParticleWithColorChange();
      EXPECT_TRUE(p.isPlaying());
      first.push_back(p.startColor);
    }
    // Red, blue and green, each once.
    for (Color c : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, Color{0, 1, 0, 1}})
      EXPECT_EQ(std::count(first.begin(), first.end(), c), 1);
    // The second round must repeat the first colour for colour, so a new shuffle after each round
    // would fail.
    for (int i = 0; i < 3; ++i) {
      burst.PlayParticleWithColorChange();
      EXPECT_EQ(p.startColor, first[static_cast<size_t>(i)]) << "seed " << seed;
    }
  }
}

TEST_F(LivingTest, ParticlesSwitchOffInTurnOnceTheColliderIsOff) {
  load();
  BoxCollider& box = at<BoxCollider>("Flags");
  ParticleController& c = at<ParticleController>("Flags");
  // Half a second with the collider still on shows that the sequence waits for the collider and
  // not merely for time to pass.
  seconds(0.5);
  EXPECT_EQ(c.i, 0);
  box.setEnabled(false);
  // Long enough for the first flag to go while the second still shows, so they cannot all be
  // switched off together.
  seconds(0.25);
  EXPECT_EQ(c.i, 1);
  EXPECT_FALSE(engine.findPath("Flags/Flag0")->activeSelf());
  EXPECT_TRUE(engine.findPath("Flags/Flag1")->activeSelf());
  seconds(0.4);
  EXPECT_EQ(c.i, 3);
}

TEST_F(LivingTest, SequenceBringsObjectsInAndTheToggleSendsThemBack) {
  load();
  AnimationController& panel = at<AnimationController>("Panel");
  SceneObject* tile0 = engine.findPath("Panel/Tile0");
  SceneObject* tile1 = engine.findPath("Panel/Tile1");
  seconds(1.05);
  EXPECT_TRUE(tile0->activeSelf());
  seconds(1);  // 4 units at 2 per second: halfway
  EXPECT_NEAR(tile0->position().x, 2, 0.1);
  seconds(1.1);
  EXPECT_NEAR(tile0->position().x, 4, 1e-4);
  seconds(1);
  // Tile1 already stands on its anchor: it arrives in the frame it appears.
  EXPECT_TRUE(tile1->activeSelf());
  EXPECT_FALSE(panel.isAnimating);

  // The first toggle starts the sequence again. The second arrives while it is running, and so
  // stops it, hides both tiles and moves them back.
  panel.TogglePanel();
  EXPECT_TRUE(panel.isAnimating);
  panel.TogglePanel();
  EXPECT_FALSE(panel.isAnimating);
  EXPECT_FALSE(tile0->activeSelf());
  EXPECT_FALSE(tile1->activeSelf());
  EXPECT_NEAR(tile1->position().x, 4, 1e-4) << "sent back to the first anchor";
  // On the first run Tile0 appeared within 1.05 s, so a sequence that was still running would have
  // shown it again well before 3 s.
  seconds(3);
  EXPECT_FALSE(tile0->activeSelf()) << "the stopped sequence stays stopped";
}

}  // namespace
}  // namespace gw::test

/*
 * Runs short script texts through ScriptRunner against a live engine and compares the exit status:
 * 0 when all passes, 1 when an expectation or a drive fails, 2 when the script is malformed or
 * names something unusable. Loading and running are separate steps, and loadText throws
 * ScriptError before any line has acted, which the tests of bad scripts rely on. Runs within one
 * test share the engine and the prefs, so a scene loaded by one text is still there for the next,
 * and their order matters. The last test checks the command line flags without an engine.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "app/options.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/button.h"
#include "game_scene_test.h"

namespace gw {
namespace {

// The game's own scenes, as a script run sees them.
class Scripts : public test::GameSceneTest {
 protected:
  Scripts() : GameSceneTest("") {}
  // As the game runs a script: one that does not load exits 2 before any line runs.
  int run(const std::string& text) {
    // Each call gets a new runner on the same engine, stepping 0.05 s a frame, so only the engine
    // and the prefs carry over between calls.
    ScriptRunner r(engine, 0.05);
    try {
      r.loadText(text, "t.gw");
    } catch (const ScriptError&) {
      return 2;
    }
    return r.run();
  }
};

TEST_F(Scripts, DemoClockRunsAndExpectationsPassOrFail) {
  // 2.1 s at 0.05 s a frame is 42 frames, in which the clock ticks 4 times. The scene stays
  // loaded, and the lines below build on that count.
  EXPECT_EQ(run("load Demo\nseconds 2.1\nexpect field Clock DemoTimer ticks 4\n"), 0);
  EXPECT_EQ(run("expect field Clock DemoTimer ticks 5\n"), 1);
  EXPECT_EQ(run("expect scene Demo\nexpect live @DemoTimer\nexpect active Clock\n"), 0);
  EXPECT_EQ(run("expect inactive Clock\n"), 1);
  EXPECT_EQ(run("expect enabled Clock DemoTimer true\n"), 0);
  EXPECT_EQ(run("expect enabled Clock DemoTimer false\n"), 1);
  EXPECT_EQ(run("expect near Clock 0 0 0 0.01\n"), 0);
  // The clock stands at the origin, so the distance to (3, 0, 4) is 5, just outside the radius of
  // 4.9.
  EXPECT_EQ(run("expect near Clock 3 0 4 4.9\n"), 1) << "5 units away";
  // The call raises ticks from 4 to 5 and logs that once. The first expectation uses the line up,
  // so the second finds none and fails.
  EXPECT_EQ(run("call Clock DemoTimer Tick\nexpect log demo: tick 5\nexpect log demo: tick 5\n"), 1)
      << "a log line counts for one expect log only";
  EXPECT_EQ(run("expect field NoSuch DemoTimer ticks 1\n"), 2) << "a missing object is an error";
}

// "expect not" turns any expectation around; a missing object stays an error, and a log line
// looked at by "expect not log" is still there for the next "expect log".
TEST_F(Scripts, NegatedAndRangeExpectations) {
  // Set once for all cases; the int and float expectations below read these two values.
  prefs().setInt("Coins", 7);
  prefs().setFloat("Volume", 0.5f);
  // The order matters: the first case loads Demo and the later ones use its clock, which stays at
  // 0 until the two Tick calls make it 1 and then 2. Range ends are inclusive, so 7 lies in 7 to
  // 7. An absent key fails with 1, while reversed ends such as 9 to 1, a word as an end or a
  // string range are errors with 2.
  struct Case {
    const char* text;
    int exit;
  } cases[] = {
      {"load Demo\nexpect not field Clock DemoTimer ticks 5\n", 0},
      {"expect not field Clock DemoTimer ticks 0\n", 1},
      {"expect not inactive Clock\nexpect not live NoSuch\n", 2},
      {"expect not active Clock\n", 1},
      {"expect not scene MainMenu\nexpect not near Clock 3 0 4 4.9\n", 0},
      {"expect not int Coins 8\nexpect not int Coins 7\n", 1},
      {"call Clock DemoTimer Tick\nexpect not log demo: tick 9\nexpect log demo: tick 1\n", 0},
      {"call Clock DemoTimer Tick\nexpect not log demo: tick 2\n", 1},
      {"expect range int Coins 7 7\nexpect range int Coins -3 10\n", 0},
      {"expect range int Coins 8 100\n", 1},
      {"expect range int Absent 1 2\n", 1},
      {"expect range float Volume 0.4 0.6\nexpect not range float Volume 0.6 1\n", 0},
      {"expect range int Coins 9 1\n", 2},
      {"expect range int Coins low 9\n", 2},
      {"expect range string Coins 1 9\n", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.text), c.exit) << c.text;
}

TEST_F(Scripts, MalformedScriptsAreRejectedBeforeRunning) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"jump 3\n", "t.gw:1: unknown script word 'jump'"},
      {"# fine\nframes\n", "t.gw:2: wrong number of arguments"},
      {"frames 1 2\n", "wrong number of arguments"},
      {"expect colour Clock red\n", "unknown expectation 'colour'"},
      {"expect\n", "expect what?"},
      {"expect not\n", "expect what?"},
      {"expect not colour Clock\n", "unknown expectation 'colour'"},
      {"expect not int Coins\n", "wrong number of arguments"},
      {"expect range int Coins 1\n", "wrong number of arguments"},
      {"follow 3\n", "wrong number of arguments"},
      {"follow 3 4 0\n", "a share of the top speed above 0 and up to 1, not '0'"},
      {"follow 3 4 5 6 1.5\n", "not '1.5'"},
      {"follow 3 nan\n", "expected a finite number"},
  };
  for (auto& c : cases) {
    ScriptRunner r(engine, 0.05);
    try {
      r.loadText(c.text, "t.gw");
      // Reached only when loadText did not throw, so an accepted bad script is reported and the
      // loop goes on.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Well formed, so it loads; it fails only while running, hence 1 and not 2.
  EXPECT_EQ(run("follow 3 4\n"), 1) << "no machine to steer is a failed run";
  EXPECT_EQ(run("frames -1\n"), 2);
  EXPECT_EQ(run("frames 1.5\n"), 2);
  EXPECT_EQ(run("load Demo\ncall Clock DemoTimer Tick 3\n"), 2) << "Tick takes no argument";
}

TEST_F(Scripts, HostileScriptsAreRefusedWholeBeforeAnyLineRuns) {
  // No case loads a scene first, so field, operation and component names are checked against the
  // types, not against objects.
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {"seconds 1e300\n", "t.gw:2: a run of '1e300' seconds is longer than the limit"},
      {"seconds inf\n", "expected seconds"},
      {"seconds nan\n", "expected seconds"},
      {"frames 1e300\n", "more than 10000000 frames"},
      {"drive 1 0 inf\n", "expected seconds"},
      {"set int K 4294967297\n", "expected a 32-bit integer"},
      {"set float F 1e39\n", "expected a finite number"},
      {"set float F nan\n", "expected a finite number"},
      {"expect not int K 4294967297\n", "expected a 32-bit integer"},
      {"expect range int K 5 1e400\n", "expected a finite number"},
      {"expect near Clock 0 1e300 0 1\n", "expected a finite number"},
      {"call Clock DemoTimer Tick 3\n", "Tick takes no argument"},
      {"call Clock DemoTimer Nope\n", "DemoTimer has no operation 'Nope'"},
      {"press @NoSuchType\n", "unknown component type 'NoSuchType'"},
      {"press @DemoTimer.ticks[1e300]\n", "bad index"},
      {"expect field Clock DemoTimer nofield 1\n", "DemoTimer has no field 'nofield'"},
      {"expect enabled Clock DemoTimer maybe\n", "expected true or false"},
      {"load /etc/passwd\n", "bad scene name '/etc/passwd' holds a path separator"},
      {"load ../scenes/Demo\n", "path separator"},
      {"load prefabs/Crate\n", "path separator"},
      {"net moon\n", "net takes offline, carrier or wifi"},
      {"frames 1 " + std::string(5000, 'x') + "\n", "t.gw:2: line longer than 4096 characters"},
  };
  for (auto& c : cases) {
    ScriptRunner r(engine, 0.05);
    try {
      r.loadText("set int Reached 1\n" + c.text, "t.gw");
      ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
    } catch (const ScriptError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
      // The case with 5000 x's would exceed this if the error quoted its whole line.
      EXPECT_LT(msg.size(), 400u) << "a bounded excerpt: " << msg.substr(0, 400);
    }
  }
  EXPECT_FALSE(prefs().hasKey("Reached")) << "no line ran";
}

TEST_F(Scripts, FollowSteersTheDrivenCarAndFailsClearlyWhenItIsStuck) {
  // The Drive scene is among the test fixtures, not the game's own scenes.
  engine.setContentRoot(std::string(GW_TEST_DATA) + "/platform/fixtures");
  PhysicsWorld physics(engine);
  ASSERT_TRUE(engine.loadNow("Drive")) << engine.lastLoadError();
  SceneObject* car = engine.findPath("Car");
  // Up, then round to the right: it gets there.
  EXPECT_EQ(run("frames 10\nfollow 0 15 15 30 15 40\n"), 0);
  EXPECT_NEAR(car->position().x, 15, 2.6);
  EXPECT_NEAR(car->position().z, 40, 2.6);
  // A wall across the way on: the run fails and says where the car stands.
  SceneObject* wall = engine.createObject("Wall");
  // The box covers x from 0 to 30, y from 0 to 3 and z from 54.5 to 55.5, across the straight way
  // from (15, 40) to (15, 80).
  wall->setPosition({15, 1.5f, 55});
  wall->addComponent<BoxCollider>()->size = {30, 3, 1};
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("follow 15 80\n"), 1);
  std::string err = testing::internal::GetCapturedStderr();
  // The text breaks off after the 5, so any z in the fifties matches; where exactly the car comes
  // to rest is left open.
  EXPECT_NE(err.find("follow: stuck for 3 s at point 1 of 1; the machine is at (15.0, 5"),
            std::string::npos)
      << err;
  // The physics world is local and is gone before the fixture's teardown, so the scene and its
  // colliders are cleared while it still exists.
  engine.clear();
}

TEST_F(Scripts, LinesOfOtherBlanksAreBlank) {
  EXPECT_EQ(run("\f\n\v\n \f \t\v\r\nframes 1\f\n"), 0);
  // Any of them also parts the words of a line.
  EXPECT_EQ(run("frames\t1\nframes \v\f 2\r\nset\tint\vCoins\f7\nexpect int  Coins\t7\n"), 0);
  // Tabs part the words here as well, which makes this two arguments where frames takes one.
  EXPECT_EQ(run("frames\t1\t2\n"), 2);
}

TEST_F(Scripts, PressingAHiddenButtonIsAnError) {
  auto* canvas = engine.createObject("Canvas");
  auto* btn = engine.createObject("Btn", canvas);
  btn->addComponent<Button>();
  EXPECT_EQ(run("press Canvas/Btn\n"), 0);
  btn->setActive(false);
  EXPECT_EQ(run("press Canvas/Btn\n"), 2);
  // Shown again first, so that the lock is the only thing that differs from the first press.
  btn->setActive(true);
  btn->getComponent<Button>()->lock();
  EXPECT_EQ(run("press Canvas/Btn\n"), 0) << "a shown, locked button takes the tap";
}

TEST(OptionsParsing, GoodAndBadFlags) {
  std::string err;
  auto o =
      parseOptions({"--headless", "--scene", "Demo", "--dt", "0.02", "--memory-mb", "512"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Demo");
  EXPECT_DOUBLE_EQ(o->dt, 0.02);
  EXPECT_EQ(*o->memoryMb, 512);
  // 1e308 still fits a double and 1e400 does not, yet both are refused. In the pair with 86400
  // both numbers are finite, but together they ask for 86400 / 0.0001 = 864 million frames.
  const std::vector<std::vector<std::string>> bad = {
      {"--dt", "fast"},    {"--dt", "0"},    {"--dt"},        {"--memory-mb", "-3"},
      {"--seconds", "1x"}, {"--frobnicate"}, {"--scene", ""},
      {"--seconds", "inf"}, {"--seconds", "nan"}, {"--seconds", "1e308"}, {"--seconds", "1e400"},
      {"--dt", "1e-300"}, {"--dt", "inf"}, {"--capture-every", "nan"},
      {"--seconds", "86400", "--dt", "0.0001"},  // a billion frames
      {"--scene", "/etc/passwd"}, {"--scene", "../scenes/Splash"}, {"--scene", "prefabs/Crate"},
  };
  for (auto& args : bad) EXPECT_FALSE(parseOptions(args, err)) << args[0];
}

}  // namespace
}  // namespace gw

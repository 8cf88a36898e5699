#include "app/run_timings.h"

#include <gtest/gtest.h>

#include "app/script.h"
#include "game_scene_test.h"

namespace gw {
namespace {

class Timings : public test::GameSceneTest {
 protected:
  Timings() : GameSceneTest("") {}
};

// Every stepped frame and every load is counted once, a load outside a frame (start-up's) too,
// and the loads inside frames are not counted again as frame time.
TEST_F(Timings, CountsTheFramesAndLoadsOfARun) {
  RunTimings t;
  t.watch(engine);
  ASSERT_TRUE(engine.loadNow("Demo"));
  ScriptRunner r(engine, 0.05);
  r.timeFramesWith(&t);
  r.loadText("frames 3\nload Demo\nseconds 0.1\n", "t.gw");
  t.runBegin();
  ASSERT_EQ(r.run(), 0);
  t.runEnd();
  const std::string s = t.summary();
  EXPECT_NE(s.find(" 2 loads "), std::string::npos) << s;
  EXPECT_NE(s.find(" 6 frames "), std::string::npos) << s;  // 3, the load's, 2
}

}  // namespace
}  // namespace gw

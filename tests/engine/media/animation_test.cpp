/*
 * Steps game time and checks how far an Animation has got in its clip, from play through its end,
 * a stop or a deactivation. The clips come from the Media scene, so that is loaded first in each
 * test.
 */
#include "engine/media/animation.h"

#include "media_fixture.h"

namespace gw::test {
namespace {

TEST_F(MediaTest, AnimationPlaysForItsLengthThenStops) {
  load("Media");
  Animation& door = at<Animation>("Door");
  EXPECT_FALSE(door.isPlaying()) << "playAutomatically is off";
  EXPECT_EQ(door.currentClip(), "");
  door.play();
  EXPECT_TRUE(door.isPlaying("Open"));
  EXPECT_FALSE(door.isPlaying("Idle"));
  seconds(0.5);
  EXPECT_NEAR(door.normalizedTime(), 0.5f, 1e-4);
  // That makes 1.1 s in all, past the end of the 1 s clip. The finished clip stays current and its
  // time rests at 1.
  seconds(0.6);
  EXPECT_FALSE(door.isPlaying());
  EXPECT_EQ(door.currentClip(), "Open");
  EXPECT_FLOAT_EQ(door.normalizedTime(), 1);

  // Replaying starts over; stop halts at once.
  door.play("Open");
  EXPECT_FLOAT_EQ(door.normalizedTime(), 0);
  door.stop();
  seconds(2);
  EXPECT_FALSE(door.isPlaying());
  EXPECT_FLOAT_EQ(door.normalizedTime(), 0);
}

TEST_F(MediaTest, LoopingClipWrapsAndUnknownNamesChangeNothing) {
  load("Media");
  Animation& door = at<Animation>("Door");
  ASSERT_TRUE(door.play("Idle"));
  // The normalized time is the place within the current pass, so it reads 0.4 and does not grow
  // past 1.
  seconds(1.2);
  EXPECT_TRUE(door.isPlaying("Idle"));
  EXPECT_NEAR(door.normalizedTime(), 0.4f, 1e-3);

  log::clear();
  EXPECT_FALSE(door.play("Slam"));
  EXPECT_TRUE(door.isPlaying("Idle"));
  size_t cursor = 0;
  auto lines = log::linesSince(cursor);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("Slam"), std::string::npos);
}

TEST_F(MediaTest, AnimationStateFollowsTheObject) {
  load("Media");
  Animation& flag = at<Animation>("Flag");
  EXPECT_TRUE(flag.isPlaying("Wave")) << "plays its first clip automatically";
  seconds(1);
  // Game time drives clips: a time scale of 0 holds them.
  engine.setTimeScale(0);
  float held = flag.normalizedTime();
  seconds(1);
  EXPECT_FLOAT_EQ(flag.normalizedTime(), held);
  engine.setTimeScale(1);
  // Deactivation ends the clip and does not pause it: on activation the automatic clip starts
  // again from 0.
  flag.object().setActive(false);
  EXPECT_FALSE(flag.isPlaying());
  flag.object().setActive(true);
  EXPECT_TRUE(flag.isPlaying("Wave"));
  EXPECT_FLOAT_EQ(flag.normalizedTime(), 0);
}

}  // namespace
}  // namespace gw::test

/*
 * Checks when audio sources and particle systems of the Media scene count as playing as time
 * passes and as they are disabled or deactivated. Volume has a part per source and a global part
 * shared by the class.
 */
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "media_fixture.h"

namespace gw::test {
namespace {

TEST_F(MediaTest, AudioSourcePlaysWhileLiveAndEnabled) {
  load("Media");
  AudioSource& music = at<AudioSource>("Music");
  AudioSource& click = at<AudioSource>("Click");
  EXPECT_TRUE(music.isPlaying()) << "playOnStart";
  EXPECT_FALSE(click.isPlaying());

  click.play();
  EXPECT_TRUE(click.isPlaying());
  seconds(0.3);
  EXPECT_FALSE(click.isPlaying()) << "a one-off clip ends after its length";
  seconds(3);
  EXPECT_TRUE(music.isPlaying()) << "a looping clip keeps going";
  // More than 3 s have passed since the start, so a time below 3 shows that it wraps with the
  // loop.
  EXPECT_LT(music.time(), 3);

  music.setEnabled(false);
  EXPECT_FALSE(music.isPlaying());
  click.setEnabled(false);
  // The call is dropped, not kept for later: enabling the source again does not start it.
  click.play();
  click.setEnabled(true);
  EXPECT_FALSE(click.isPlaying()) << "a disabled source ignores play";

  click.object().setActive(false);
  click.playOneShot("coin");
  EXPECT_EQ(click.oneShotCount(), 0);
  click.object().setActive(true);
  click.playOneShot("coin");
  EXPECT_EQ(click.oneShotCount(), 1);
  EXPECT_EQ(click.lastOneShot(), "coin");
}

TEST_F(MediaTest, VolumesClampAndGlobalVolumeResets) {
  load("Media");
  AudioSource& music = at<AudioSource>("Music");
  struct Case {
    float set, expected;
  };
  // NaN fails every ordered comparison, so a plain clamp could let it through; it has to end as 0.
  for (Case k : {Case{0.3f, 0.3f}, Case{-1, 0}, Case{7, 1}, Case{NAN, 0}}) {
    music.setVolume(k.set);
    EXPECT_FLOAT_EQ(music.volume, k.expected) << k.set;
  }
  music.setVolume(0.5f);
  AudioSource::setGlobalVolume(0.5f);
  // The two volumes multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.25f);
  // The global volume outlives the scene's objects, so it takes a reset of the class state to
  // bring it back to 1.
  resetClassState();
  EXPECT_FLOAT_EQ(AudioSource::globalVolume(), 1);
}

TEST_F(MediaTest, ParticleSystemPlaysAndStops) {
  load("Media");
  ParticleSystem& dust = at<ParticleSystem>("Dust");
  EXPECT_FALSE(dust.isPlaying());
  EXPECT_EQ(dust.startColor, (Color{192 / 255.0f, 160 / 255.0f, 128 / 255.0f, 1}));
  dust.play();
  seconds(0.5);
  EXPECT_TRUE(dust.isPlaying());
  EXPECT_NEAR(dust.playTime(), 0.5f, 1e-4);
  dust.setStartColor({1, 0, 0, 1});
  dust.stop();
  EXPECT_FALSE(dust.isPlaying());
  dust.play();
  dust.object().setActive(false);
  EXPECT_FALSE(dust.isPlaying());

  // A burst stops by itself after its duration; play() starts it again.
  dust.object().setActive(true);
  // The checks fall at 0.4 s and 0.6 s after play, on either side of this duration.
  dust.duration = 0.5f;
  dust.play();
  seconds(0.4);
  EXPECT_TRUE(dust.isPlaying());
  seconds(0.2);
  EXPECT_FALSE(dust.isPlaying());
  dust.play();
  EXPECT_TRUE(dust.isPlaying());
}

}  // namespace
}  // namespace gw::test

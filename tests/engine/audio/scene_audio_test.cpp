/*
 * Follows sound from the scene to the rendered samples: a test loads the "Sources" scene, changes
 * its AudioSource components and measures what the mixer then renders. A change is heard only
 * after frameAndListen has stepped the engine and passed the sources on to the mixer. The mixer
 * outlives each call, so a short render often comes first to let a fade finish before the real
 * measurement.
 */
#include "engine/audio/scene_audio.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_bank.h"
#include "engine/media/audio_source.h"
#include "scene_test.h"
#include "signal.h"

namespace gw::test {
namespace {

// The clips are generated sines at 300, 700 and 1200 Hz, so the strongest frequency tells which
// one is heard.
class SceneAudioTest : public SceneTest {
 protected:
  SceneAudioTest() : SceneTest("engine/audio/fixtures") {
    bank.define("hum", AudioBus::Effects, [] { return sineSamples(300, 1); });
    bank.define("tune", AudioBus::Music, [] { return sineSamples(700, 1); });
    bank.define("ding", AudioBus::Effects, [] { return sineSamples(1200, 0.2); });
  }
  // A frame of the game, then what it sounds like.
  std::vector<float> frameAndListen(double seconds = 0.2) {
    engine.step(1.0 / 60);
    updateMixer(bank, mixer);
    return renderSeconds(mixer, seconds);
  }
  ClipBank bank;
  AudioMixer mixer;
};

TEST_F(SceneAudioTest, PlayingSourcesAreHeardAtTheirVolumes) {
  load("Sources");
  std::vector<float> out = frameAndListen();
  // Motor at 0.5 and music at 0.4; the disabled source and the unknown clip add nothing.
  EXPECT_NEAR(rmsLeft(out), std::sqrt(0.25 + 0.16) * 0.7071, 0.02);
  // Exact equality works because the search goes from 200 in steps of 10 and so lands on 300
  // itself.
  EXPECT_EQ(dominantHz(out, 200, 900, 10), 300);
  EXPECT_EQ(describeSources(bank).voices.size(), 2u);

  at<AudioSource>("Motor").stop();
  out = frameAndListen();
  EXPECT_NEAR(rmsLeft(out), 0.4 * 0.7071, 0.03) << "the stop fades in the first block";
  EXPECT_EQ(dominantHz(out, 200, 900, 10), 700);

  at<AudioSource>("Music").object().setActive(false);
  frameAndListen(0.05);
  EXPECT_EQ(rmsLeft(frameAndListen()), 0) << "a source whose object is not live is silent";
}

TEST_F(SceneAudioTest, GlobalVolumeAndEffectsSwitch) {
  load("Sources");
  AudioSource::setGlobalVolume(0.5f);
  frameAndListen(0.05);
  // Both sources are halved: 0.5 times 0.640 times 0.7071 is about 0.226.
  EXPECT_NEAR(rmsLeft(frameAndListen()), 0.5 * std::sqrt(0.41) * 0.7071, 0.02);

  // Back to full volume, or the music below would measure half of its 0.4.
  AudioSource::setGlobalVolume(1);
  AudioSource::setEffectsOn(false);
  frameAndListen(0.05);
  // Throws away the levels gathered while the hum was still fading, so its level below can be
  // exactly 0.
  mixer.takeLevels();
  std::vector<float> out = frameAndListen();
  EXPECT_NEAR(rmsLeft(out), 0.4 * 0.7071, 0.02) << "only the music is left";
  MixLevels l = mixer.takeLevels();
  EXPECT_EQ(l.clipRms("hum"), 0);
  EXPECT_NEAR(l.clipRms("tune"), 0.4 * 0.7071, 0.02);
}

TEST_F(SceneAudioTest, OneShotsAndRestartsReachTheMixer) {
  load("Sources");
  // Silences both looping sources, so that what follows is the bell alone.
  at<AudioSource>("Motor").stop();
  at<AudioSource>("Music").stop();
  frameAndListen(0.05);
  AudioSource& bell = at<AudioSource>("Bell");
  bell.playOneShot("ding");
  bell.playOneShot("no_such_clip");
  std::vector<float> out = frameAndListen(0.2);
  EXPECT_NEAR(rmsLeft(out), 0.7071, 0.05);
  EXPECT_EQ(dominantHz(out, 200, 1500, 10), 1200);
  EXPECT_EQ(rmsLeft(frameAndListen()), 0) << "a one-shot sounds once";
  AudioSource::playEffect("ding", 0.5f);
  EXPECT_NEAR(rmsLeft(frameAndListen(0.2)), 0.5 * 0.7071, 0.03) << "an effect of no source";

  // A clip that ran out plays again from its start when the source plays again.
  bell.clip = "ding";
  bell.play();
  EXPECT_GT(rmsLeft(frameAndListen(0.2)), 0.6);
  EXPECT_EQ(rmsLeft(frameAndListen()), 0);
  // No stop() comes between: play() alone must restart a clip that ran out.
  bell.play();
  EXPECT_GT(rmsLeft(frameAndListen(0.2)), 0.6);
}

TEST_F(SceneAudioTest, PitchFollowsTheSource) {
  load("Sources");
  at<AudioSource>("Music").stop();
  AudioSource& motor = at<AudioSource>("Motor");
  motor.setPitch(1.5f);
  frameAndListen(0.05);
  // The hum is 300 Hz, and 1.5 times that is 450.
  EXPECT_NEAR(dominantHz(frameAndListen(), 200, 900, 5), 450, 5);
  motor.setPitch(100);
  EXPECT_EQ(motor.pitch, AudioSource::kMaxPitch);
}

}  // namespace
}  // namespace gw::test

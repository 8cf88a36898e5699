/*
 * Checks the mixer by its sound: a test fills a MixDescription, submits it, renders some blocks
 * and measures loudness, pitch or levels. A description lists what should be sounding now, so a
 * looping voice is stopped by submitting a description without it. The mixer carries its voices
 * from one render to the next, which makes the order of submits and renders part of what is
 * checked.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include "signal.h"

namespace gw::test {
namespace {

// A full-scale sine has an RMS of 1/sqrt(2).
constexpr double kSineRms = 0.70710678;

// The id and the play count are 1 on each call, so submitting a second result with the same clip
// continues the same voice and does not start it again.
MixDescription one(ClipPtr clip, float gain, float pitch = 1, bool loop = true) {
  MixDescription d;
  d.voices.push_back({1, std::move(clip), gain, pitch, loop, 1});
  return d;
}

TEST(AudioMixer, GainPitchAndVolumesShapeWhatIsHeard) {
  struct Case {
    float gain, pitch, master, music, effects;
    AudioBus bus;
    double rms, hz;
  } cases[] = {
      {1, 1, 1, 1, 1, AudioBus::Effects, kSineRms, 440},
      {0.5f, 1, 1, 1, 1, AudioBus::Effects, 0.5 * kSineRms, 440},
      {1, 2, 1, 1, 1, AudioBus::Effects, kSineRms, 880},
      {1, 0.5f, 1, 1, 1, AudioBus::Effects, kSineRms, 220},
      {1, 1, 0.25f, 1, 1, AudioBus::Effects, 0.25 * kSineRms, 440},
      {1, 1, 1, 0.4f, 1, AudioBus::Music, 0.4 * kSineRms, 440},
      {1, 1, 1, 0.4f, 1, AudioBus::Effects, kSineRms, 440},  // music volume leaves effects
      {1, 1, 1, 1, 0, AudioBus::Effects, 0, 0},
      {1, 1, 1, 0, 1, AudioBus::Music, 0, 0},
  };
  // Each case gets a new mixer, so no voice or fade from the case before reaches its measurement.
  for (const Case& c : cases) {
    AudioMixer m;
    MixDescription d = one(sineClip("tone", 440, c.bus), c.gain, c.pitch);
    d.master = c.master;
    d.music = c.music;
    d.effects = c.effects;
    m.submit(d);
    std::vector<float> out = renderSeconds(m, 0.5);
    SCOPED_TRACE(testing::Message() << "gain " << c.gain << " pitch " << c.pitch << " master "
                                    << c.master << " music " << c.music << " effects "
                                    << c.effects);
    EXPECT_NEAR(rmsLeft(out), c.rms, 0.01);
    // An expected 0 Hz marks the silent cases, where no frequency is strongest.
    if (c.hz > 0) {
      EXPECT_NEAR(dominantHz(out, 100, 1500), c.hz, 4);
    }
    for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << "centred";
  }
}

TEST(AudioMixer, LevelsNameEachClipAndTheMix) {
  AudioMixer m;
  MixDescription d = one(sineClip("low", 200), 0.5f);
  // The second voice differs in id, clip, bus and gain, so a level credited to the wrong one shows
  // up as a wrong number.
  d.voices.push_back({2, sineClip("tune", 600, AudioBus::Music), 0.25f, 1, true, 1});
  m.submit(d);
  renderSeconds(m, 0.3);
  MixLevels l = m.takeLevels();
  EXPECT_NEAR(l.clipRms("low"), 0.5 * kSineRms, 0.01);
  EXPECT_NEAR(l.busRms(AudioBus::Music), 0.25 * kSineRms, 0.01);
  EXPECT_NEAR(l.busRms(AudioBus::Effects), 0.5 * kSineRms, 0.01);
  // Powers add, not amplitudes: 0.5 squared plus 0.25 squared is 0.3125, whose root 0.559 gives an
  // RMS near 0.395. Adding the gains would give 0.53.
  EXPECT_NEAR(l.mixRms(), std::sqrt(0.25 + 0.0625) * kSineRms, 0.01) << "uncorrelated tones add";
  EXPECT_EQ(l.clipRms("absent"), 0);
  EXPECT_EQ(m.takeLevels().frames, 0) << "taking the levels empties them";
}

TEST(AudioMixer, SourcesEndRestartAndFadeWhenNoLongerListed) {
  AudioMixer m;
  ClipPtr shortClip = sineClip("blip", 500, AudioBus::Effects, 0.1);
  m.submit(one(shortClip, 1, 1, false));
  EXPECT_GT(rmsLeft(renderSeconds(m, 0.1)), 0.6);
  // Still listed with the same play count: a clip that ran out stays silent.
  m.submit(one(shortClip, 1, 1, false));
  EXPECT_EQ(rmsLeft(renderSeconds(m, 0.1)), 0);
  // Played again: from its start.
  MixDescription again = one(shortClip, 1, 1, false);
  // Id and clip stay the same; the changed play count alone asks for a restart.
  again.voices[0].playCount = 2;
  m.submit(again);
  EXPECT_GT(rmsLeft(renderSeconds(m, 0.1)), 0.6);

  // A looping source that the game stops fades within one block, then its voice goes.
  m.submit(one(sineClip("hum", 300), 1));
  // Lets the hum sound at full level first, so that the next block holds only its fade.
  renderSeconds(m, 0.2);
  m.submit(MixDescription{});
  std::vector<float> fade(2 * 800);
  m.render(fade.data(), 800);
  float early = 0, late = 0;
  // If the gain falls evenly over the 800 frames, it is still 0.9 after the first 80 and at most
  // 0.1 in the last 80; the limits below leave room around those values.
  for (size_t i = 0; i < 80; ++i) early = std::max(early, std::fabs(fade[2 * i]));
  for (size_t i = 720; i < 800; ++i) late = std::max(late, std::fabs(fade[2 * i]));
  EXPECT_GT(early, 0.8f) << "no jump to silence";
  EXPECT_LT(late, 0.11f);
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_EQ(rmsLeft(renderSeconds(m, 0.05)), 0);
}

TEST(AudioMixer, OneShotsPlayOnceAndSurviveAReplacedDescription) {
  AudioMixer m;
  MixDescription d;
  d.oneShots.push_back({sineClip("thud", 120, AudioBus::Effects, 0.2), 1, 1});
  m.submit(d);
  m.submit(MixDescription{});  // the next frame's description, before any render
  // The clip fills 0.2 of the 0.25 seconds, so the expected RMS is 0.707 times the root of 0.8,
  // about 0.63.
  EXPECT_GT(rmsLeft(renderSeconds(m, 0.25)), 0.6);
  EXPECT_EQ(m.voiceCount(), 0u);
  EXPECT_EQ(rmsLeft(renderSeconds(m, 0.1)), 0) << "once only";
}

TEST(AudioMixer, ClampsLoudMixesAndBadNumbers) {
  AudioMixer m;
  MixDescription d;
  // Equal tones under separate ids run in phase, so their sum peaks near four times full scale.
  for (uint64_t id = 1; id <= 4; ++id) d.voices.push_back({id, sineClip("t", 300), 1, 1, true, 1});
  d.voices.push_back({9, sineClip("n", 300), NAN, INFINITY, true, 1});
  d.voices.push_back({10, nullptr, 1, 1, true, 1});
  d.master = NAN;
  m.submit(d);
  std::vector<float> out = renderSeconds(m, 0.1);
  // A NaN fails both comparisons, so this catches bad samples as well as loud ones.
  for (float x : out) ASSERT_TRUE(x >= -1 && x <= 1);
  EXPECT_EQ(rmsLeft(out), 0) << "a master volume that is not a number is silence";

  d.master = 1;
  m.submit(d);
  std::vector<int16_t> pcm(2 * 800);
  m.render(pcm.data(), 800);
  int16_t peak = 0;
  for (int16_t x : pcm) peak = std::max<int16_t>(peak, x);
  EXPECT_EQ(peak, 32767) << "four full-scale tones clip at full scale, not wrap around";
}

}  // namespace
}  // namespace gw::test

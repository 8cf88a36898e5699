// The game thread describes, the audio thread renders, at the same time (run under
// ThreadSanitizer in the threads build).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/audio_mixer.h"
#include "signal.h"

namespace gw::test {
namespace {

TEST(AudioMixerThreads, DescriptionsAndRendersOverlapSafely) {
  AudioMixer mixer;
  ClipPtr hum = sineClip("hum", 300), blip = sineClip("blip", 900, AudioBus::Effects, 0.05);
  std::atomic<bool> done{false};
  std::atomic<long> renders{0};
  // A plain double is enough: only the audio thread writes it, and the test reads it after join().
  double heard = 0;
  std::thread audio([&] {
    std::vector<float> block(2 * 512);
    while (!done.load()) {
      mixer.render(block.data(), 512);
      heard = std::max(heard, rmsLeft(block));
      ++renders;
    }
  });
  // Submits do not wait for renders, so a description may be replaced before it is rendered. The
  // hum keeps its id and play count while its gain and pitch change.
  for (int frame = 0; frame < 3000; ++frame) {
    MixDescription d;
    d.voices.push_back({1, hum, 0.5f + 0.5f * float(frame % 2), 1 + 0.001f * float(frame % 100),
                        true, 1});
    if (frame % 10 == 0) d.oneShots.push_back({blip, 1, 1});
    d.master = frame % 300 < 150 ? 1.0f : 0.5f;
    mixer.submit(std::move(d));
    if (frame % 50 == 0) mixer.takeLevels();
    if (frame % 100 == 0) std::this_thread::yield();
  }
  while (renders.load() < 20) std::this_thread::yield();
  // The wait above guarantees 20 rendered blocks even when the audio thread starts late.
  done = true;
  audio.join();
  EXPECT_GT(heard, 0.1) << "the hum was mixed";
  // The loop sends 300 one-shots, yet the voices must stay within the limit.
  EXPECT_LE(mixer.voiceCount(), AudioMixer::kMaxVoices);
}

}  // namespace
}  // namespace gw::test

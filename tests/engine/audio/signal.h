#pragma once
// Measures for rendered sound: loudness and the strongest frequency, so tests check what a
// listener hears rather than exact samples.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace gw::test {

// Root mean square of the left channel of an interleaved stereo buffer.
inline double rmsLeft(const std::vector<float>& stereo) {
  double s = 0;
  for (size_t i = 0; i < stereo.size(); i += 2) s += double(stereo[i]) * stereo[i];
  return stereo.empty() ? 0 : std::sqrt(s / double(stereo.size() / 2));
}

// The frequency (Hz, to within `step`) with the most energy in lo..hi, left channel.
inline double dominantHz(const std::vector<float>& stereo, double lo, double hi,
                         double step = 2) {
  const size_t n = stereo.size() / 2;
  double best = 0, bestPower = -1;
  for (double f = lo; f <= hi; f += step) {
    // Goertzel: the power of one frequency.
    const double w = 2 * 3.14159265358979323846 * f / kAudioRate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < n; ++i) {
      const double s0 = stereo[2 * i] + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    if (power > bestPower) {
      bestPower = power;
      best = f;
    }
  }
  return best;
}

inline std::vector<float> renderSeconds(AudioMixer& m, double seconds, size_t block = 800) {
  const size_t frames = size_t(seconds * kAudioRate);
  std::vector<float> out(2 * frames);
  for (size_t at = 0; at < frames; at += block) {
    const size_t n = std::min(block, frames - at);
    m.render(out.data() + 2 * at, n);
  }
  return out;
}

inline std::vector<float> sineSamples(double hz, double seconds, float amp = 1) {
  std::vector<float> s(size_t(seconds * kAudioRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amp * float(std::sin(2 * 3.14159265358979323846 * hz * double(i) / kAudioRate));
  return s;
}

inline ClipPtr sineClip(const char* name, double hz, AudioBus bus = AudioBus::Effects,
                        double seconds = 1) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->bus = bus;
  c->samples = sineSamples(hz, seconds);
  return c;
}

}  // namespace gw::test

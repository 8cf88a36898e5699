/*
 * Renders sounds by adding samples into float buffers that the caller sizes. addNote, addGlide and
 * addNoiseBurst walk their stretch through span, which hands them a sample index and the time
 * since the sound began; each scales its source by envelopeAt and adds it, so sounds can overlap.
 * Nothing limits the sum, and foldLoop changes and cuts samples, so a peak set by normalize holds
 * only if normalize runs last.
 */
#include "engine/audio/synth_tools.h"

#include <algorithm>
#include <cmath>

namespace gw::synth {

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^31 maps the 32-bit state onto 0..2, and subtracting 1 centres it on zero.
  return float(state_) / 2147483648.0f - 1.0f;
}

void LowPass::setCutoff(double cutoff) {
  const double c = std::clamp(cutoff, 1.0, kAudioRate * 0.45);
  // The step towards the input per sample: near 0 for a low cutoff, about 0.94 at the upper clamp
  // of 0.45 times the rate.
  a_ = float(1.0 - std::exp(-2.0 * kPi * c / kAudioRate));
}

namespace {

// A sine by table: the music's chords need tens of millions of them at start-up.
constexpr size_t kTableSize = 8192;
const std::vector<float>& sineTable() {
  static const std::vector<float> table = [] {
    // One entry beyond the full turn, so that sineCycles can read t[i + 1] from the last interval
    // too.
    std::vector<float> t(kTableSize + 1);
    for (size_t i = 0; i <= kTableSize; ++i)
      t[i] = float(std::sin(2 * kPi * double(i) / double(kTableSize)));
    return t;
  }();
  return table;
}

// sin(2 pi cycles), to about 1e-7.
float sineCycles(double cycles) {
  const std::vector<float>& t = sineTable();
  const double at = (cycles - std::floor(cycles)) * double(kTableSize);
  // A tiny negative phase can round up to a whole cycle: at is then 8192, so i is held at 8191 and
  // frac becomes 1, which reads the last entry.
  const size_t i = std::min(size_t(at), kTableSize - 1);
  const float frac = float(at - double(i));
  return t[i] + (t[i + 1] - t[i]) * frac;
}

}  // namespace

float wave(Wave w, double phase) {
  switch (w) {
    case Wave::Sine:
      return sineCycles(phase);
    case Wave::Soft:
      return 0.8f * sineCycles(phase) + 0.2f * sineCycles(2 * phase);
    case Wave::Square:
      return sineCycles(phase) + sineCycles(3 * phase) / 3 + sineCycles(5 * phase) / 5 +
             sineCycles(7 * phase) / 7;
    case Wave::Saw: {
      float s = 0;
      for (int k = 1; k <= 6; ++k) s += sineCycles(k * phase) / float(k);
      return s * 0.6f;
    }
  }
  return 0;
}

float envelopeAt(const Envelope& e, double t, double length) {
  if (t < 0 || t > length) return 0;
  // Attack, decay and release multiply. With a release of 0.05 s in a 1 s note, t = 0.975 leaves
  // 0.025 s and halves the gain.
  double g = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
  if (e.decay > 0 && t > e.attack) g *= std::exp(-(t - e.attack) / e.decay);
  const double toEnd = length - t;
  if (e.release > 0 && toEnd < e.release) g *= toEnd / e.release;
  return float(g);
}

namespace {

// Calls fn(index into buf, seconds into the sound) over the sound's span.
template <class Fn>
void span(std::vector<float>& buf, double start, double length, bool wrap, Fn fn) {
  const size_t n = buf.size();
  if (n == 0) return;
  const size_t first = samplesFor(start), count = samplesFor(length);
  for (size_t i = 0; i < count; ++i) {
    size_t at = first + i;
    if (at >= n) {
      if (!wrap) return;
      at %= n;
    }
    // Time follows i, not the wrapped index, so envelope and phase run on unbroken across the
    // loop's end.
    fn(at, double(i) / kAudioRate);
  }
}

}  // namespace

void addNote(std::vector<float>& buf, double start, double length, double freq, float amp,
             Wave w, const Envelope& e, bool wrap) {
  span(buf, start, length, wrap, [&](size_t at, double t) {
    buf[at] += amp * envelopeAt(e, t, length) * wave(w, freq * t);
  });
}

void addGlide(std::vector<float>& buf, double start, double length, double f0, double f1,
              float amp, double decay, bool wrap) {
  double phase = 0;
  // Makes the frequency reach f1 at t = length; from 200 to 50 Hz it passes 100 Hz halfway. f0 and
  // f1 must be positive.
  const double k = std::log(f1 / f0) / length;
  span(buf, start, length, wrap, [&](size_t at, double t) {
    // The frequency changes with each sample, so phase is summed up; this relies on span calling
    // in time order.
    phase += f0 * std::exp(k * t) / kAudioRate;
    const Envelope e{0.002, 0.01, decay};
    buf[at] += amp * envelopeAt(e, t, length) * float(std::sin(2 * kPi * phase));
  });
}

void addNoiseBurst(std::vector<float>& buf, double start, double length, double lowCut,
                   double highCut, float amp, double decay, uint32_t seed, bool wrap) {
  Noise noise(seed);
  LowPass high(highCut), low(lowCut);
  const Envelope e{0.001, 0.005, decay};
  span(buf, start, length, wrap, [&](size_t at, double t) {
    const float x = high(noise.next());
    // Taking away what lies below lowCut from noise already cut at highCut leaves the band
    // between.
    const float band = x - low(x);
    buf[at] += amp * envelopeAt(e, t, length) * band;
  });
}

void foldLoop(std::vector<float>& buf, size_t loopSamples, size_t fade) {
  fade = std::min({fade, loopSamples, buf.size() > loopSamples ? buf.size() - loopSamples : 0});
  for (size_t i = 0; i < fade; ++i) {
    // At i = 0 the sample is wholly buf[loopSamples], the natural successor of the loop's last
    // sample; the original head then fades in.
    const float w = float(i) / float(fade);
    buf[i] = buf[i] * w + buf[loopSamples + i] * (1 - w);
  }
  buf.resize(std::min(buf.size(), loopSamples));
}

void normalize(std::vector<float>& buf, float peak) {
  float m = 0;
  for (float x : buf) m = std::max(m, std::fabs(x));
  // Silent or empty buffers stay as they are, which avoids dividing by zero.
  if (m <= 0) return;
  const float g = peak / m;
  for (float& x : buf) x *= g;
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace gw::synth

#pragma once
// The building blocks of the game's synthesised sounds: oscillators, envelopes, noise, simple
// filters and seamless loops. Everything is deterministic, so a clip is the same in every run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gw::synth {

inline constexpr double kPi = 3.14159265358979323846;

inline size_t samplesFor(double seconds) { return size_t(seconds * kAudioRate + 0.5); }

// Reproducible noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  float next();
  float uniform01() { return 0.5f * (next() + 1); }

 private:
  uint32_t state_;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
 public:
  explicit LowPass(double cutoff) { setCutoff(cutoff); }
  void setCutoff(double cutoff);
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 1, y_ = 0;
};

enum class Wave { Sine, Soft, Square, Saw };  // Soft: a sine with a little of its octave

// One sample of a waveform at `phase` cycles (band-limited by hand: a few harmonics only).
float wave(Wave w, double phase);

struct Envelope {
  double attack = 0.005;   // seconds up to full
  double release = 0.05;   // seconds down to silence at the end of the note
  double decay = 0;        // if > 0: exponential fall, time constant in seconds, after attack
};

float envelopeAt(const Envelope& e, double t, double length);

// Adds a note into `buf` from `start` seconds for `length` seconds. With `wrap`, what runs past
// the end continues at the start, so a loop's last notes ring into its first bar.
void addNote(std::vector<float>& buf, double start, double length, double freq, float amp,
             Wave w, const Envelope& e, bool wrap = false);

// A sine whose frequency glides from `f0` to `f1` (exponentially), for thuds and kicks.
void addGlide(std::vector<float>& buf, double start, double length, double f0, double f1,
              float amp, double decay, bool wrap = false);

// Noise through a band (two low-passes), exponentially decaying: a clack, a hiss, a hat.
void addNoiseBurst(std::vector<float>& buf, double start, double length, double lowCut,
                   double highCut, float amp, double decay, uint32_t seed, bool wrap = false);

// `buf` holds a loop of `loopSamples` followed by that many or more extra samples made the same
// way; folds the extra head into the start so the loop joins without a click, and cuts it.
void foldLoop(std::vector<float>& buf, size_t loopSamples, size_t fade);

// Scales so the loudest sample is `peak`.
void normalize(std::vector<float>& buf, float peak);

double noteHz(int midi);  // 69 = A4 = 440 Hz

}  // namespace gw::synth

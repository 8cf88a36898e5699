#include "frontend/game_sounds.h"

#include <cmath>
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/audio/synth_tools.h"

namespace gw {
namespace {

using namespace synth;
using Buffer = std::vector<float>;

// A motor at idle: a low fundamental with its firing pulses, a loop of one second (whole
// cycles of every partial) that the car controller pitches up with speed and load.
Buffer motor(double fundamental, double roughness, uint32_t seed) {
  const size_t loop = samplesFor(1.0), fade = samplesFor(0.05);
  Buffer b(loop + fade);
  Noise noise(seed);
  LowPass rumble(300);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kAudioRate;
    double s = 0;
    for (int k = 1; k <= 8; ++k) {
      const double amp = (k % 2 ? 1.0 : 0.55) / k;
      s += amp * std::sin(2 * kPi * k * fundamental * t + 0.7 * k);
    }
    // Each cylinder's firing: a pulse twice a cycle that opens the sound up.
    const double pulse = 0.6 + 0.4 * std::pow(std::fabs(std::sin(kPi * 2 * fundamental * t)), 4);
    b[i] = float(s * pulse) + float(roughness) * rumble(noise.next()) * float(pulse);
  }
  foldLoop(b, loop, fade);
  // Leaves room for the music and the effects on top at full throttle.
  normalize(b, 0.32f);
  return b;
}

// The pump's whine with a hiss of oil; one second, looping.
Buffer hydraulic() {
  const size_t loop = samplesFor(1.0), fade = samplesFor(0.05);
  Buffer b(loop + fade);
  Noise noise(7);
  LowPass hi(4000), lo(1500);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kAudioRate;
    const double wobble = 1 + 0.01 * std::sin(2 * kPi * 3 * t);
    double s = std::sin(2 * kPi * 380 * t * wobble) + 0.5 * std::sin(2 * kPi * 760 * t * wobble) +
               0.2 * std::sin(2 * kPi * 1140 * t);
    const float x = hi(noise.next());
    b[i] = float(0.5 * s) + 0.8f * (x - lo(x));
  }
  foldLoop(b, loop, fade);
  normalize(b, 0.5f);
  return b;
}

// Sand running off a bucket or a tipping body: a soft band of noise that swells and settles,
// with grains ticking in it; two seconds, looping.
Buffer sandPour() {
  const size_t loop = samplesFor(2.0), fade = samplesFor(0.2);
  Buffer b(loop + fade);
  Noise noise(11), swell(12);
  LowPass hi(2500), lo(300), slow(3);
  for (size_t i = 0; i < b.size(); ++i) {
    const float x = hi(noise.next());
    const float level = 0.7f + 3.0f * slow(swell.next());
    b[i] = (x - lo(x)) * level;
  }
  foldLoop(b, loop, fade);
  Noise when(13);
  for (int g = 0; g < 60; ++g)
    addNoiseBurst(b, 2.0 * when.uniform01(), 0.02, 1500, 6000, 0.15f, 0.004, 100 + g, true);
  normalize(b, 0.45f);
  return b;
}

// Stones tumbling out: clacks of different sizes over a low rumble; two seconds, looping.
Buffer stonesPour() {
  Buffer b(samplesFor(2.0));
  Noise when(21), size(22);
  for (int c = 0; c < 26; ++c) {
    const double at = 2.0 * when.uniform01();
    const double s = size.uniform01();
    addNoiseBurst(b, at, 0.12, 400 + 900 * s, 2500 + 3000 * s, 0.9f, 0.02 + 0.03 * (1 - s),
                  200 + c, true);
    addGlide(b, at, 0.1, 220 - 100 * s, 120, 0.25f, 0.03, true);
  }
  normalize(b, 0.6f);
  return b;
}

// The one-shots.
Buffer click(double freq) {
  Buffer b(samplesFor(0.06));
  addNote(b, 0, 0.06, freq, 0.6f, Wave::Sine, {0.0005, 0.01, 0.01});
  addNoiseBurst(b, 0, 0.01, 2000, 9000, 0.3f, 0.002, 31);
  return b;
}

Buffer checkpoint() {
  Buffer b(samplesFor(0.7));
  addNote(b, 0, 0.3, noteHz(81), 0.5f, Wave::Soft, {0.003, 0.05, 0.12});
  addNote(b, 0.12, 0.58, noteHz(88), 0.5f, Wave::Soft, {0.003, 0.1, 0.2});
  return b;
}

Buffer reverseBeep() {
  Buffer b(samplesFor(0.5));
  addNote(b, 0, 0.32, 1000, 0.35f, Wave::Square, {0.004, 0.02, 0});
  return b;
}

Buffer crash() {
  Buffer b(samplesFor(0.9));
  addNoiseBurst(b, 0, 0.9, 80, 5000, 1.2f, 0.12, 41);
  addGlide(b, 0, 0.5, 110, 45, 0.8f, 0.12);
  // Bent sheet metal rings at frequencies that are not harmonics of each other.
  for (double f : {420.0, 613.0, 947.0})
    addNote(b, 0.005, 0.85, f, 0.12f, Wave::Sine, {0.001, 0.1, 0.18});
  normalize(b, 0.8f);
  return b;
}

Buffer rockLand() {
  Buffer b(samplesFor(0.35));
  addGlide(b, 0, 0.35, 150, 60, 0.8f, 0.06);
  addNoiseBurst(b, 0, 0.15, 300, 3000, 0.5f, 0.02, 51);
  normalize(b, 0.7f);
  return b;
}

Buffer bagLand() {
  Buffer b(samplesFor(0.3));
  addGlide(b, 0, 0.3, 95, 55, 0.6f, 0.05);
  addNoiseBurst(b, 0, 0.2, 60, 700, 0.9f, 0.04, 61);
  normalize(b, 0.6f);
  return b;
}

// The win: a rising arpeggio and a held major chord.
Buffer winJingle() {
  Buffer b(samplesFor(2.4));
  const int run[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    addNote(b, 0.14 * i, 0.3, noteHz(run[i]), 0.35f, Wave::Square, {0.005, 0.06, 0.2});
  for (int n : {72, 76, 79, 84})
    addNote(b, 0.6, 1.8, noteHz(n), 0.18f, Wave::Soft, {0.01, 0.6, 0.9});
  normalize(b, 0.7f);
  return b;
}

}  // namespace

void defineGameSounds(ClipBank& bank) {
  const AudioBus fx = AudioBus::Effects;
  bank.define("motor", fx, [] { return motor(55, 0.3, 1); });
  bank.define("motor_diesel", fx, [] { return motor(40, 0.6, 2); });
  bank.define("machine_hydraulic", fx, hydraulic);
  bank.define("sand_pour", fx, sandPour);
  bank.define("stones_pour", fx, stonesPour);
  bank.define("click", fx, [] { return click(1800); });
  bank.define("click_back", fx, [] { return click(1100); });
  bank.define("checkpoint", fx, checkpoint);
  bank.define("reverse_beep", fx, reverseBeep);
  bank.define("crash", fx, crash);
  bank.define("rock_land", fx, rockLand);
  bank.define("bag_land", fx, bagLand);
  bank.define("win", fx, winJingle);
  defineGameMusic(bank);
}

}  // namespace gw

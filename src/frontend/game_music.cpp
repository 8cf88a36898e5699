// The two music loops: a calm one for the menu, a busier one with a beat for the levels. Each
// is a whole number of bars; notes that ring past the end wrap into the start, so the loop
// joins without a seam.
#include <vector>

#include "engine/audio/clip_bank.h"
#include "engine/audio/synth_tools.h"
#include "frontend/game_sounds.h"

namespace gw {
namespace {

using namespace synth;
using Buffer = std::vector<float>;

struct Chord {
  int root;         // midi note of the bass
  int notes[3];     // the triad, an octave or two up
};

// Menu: four bars of four beats at 96 beats a minute, I - vi - IV - V in C.
Buffer menuMusic() {
  const double beat = 60.0 / 96;
  const Chord bars[] = {{36, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
                        {43, {59, 62, 67}}};
  Buffer b(samplesFor(16 * beat));
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = bars[bar];
    const double at = bar * 4 * beat;
    for (int n : c.notes)
      addNote(b, at, 4 * beat, noteHz(n), 0.08f, Wave::Saw, {0.4, 0.5, 0}, true);
    addNote(b, at, 1.8 * beat, noteHz(c.root), 0.3f, Wave::Soft, {0.01, 0.2, 0.6}, true);
    addNote(b, at + 2 * beat, 1.8 * beat, noteHz(c.root + 7), 0.22f, Wave::Soft,
            {0.01, 0.2, 0.6}, true);
    // An arpeggio in eighths over the chord, up and back.
    const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e)
      addNote(b, at + e * beat / 2, beat, noteHz(c.notes[order[e]] + 12), 0.12f, Wave::Sine,
              {0.005, 0.1, 0.25}, true);
  }
  normalize(b, 0.7f);
  return b;
}

// Levels: four bars at 120 beats a minute, vi - IV - I - V in C, kick on the beats, a hat on
// the off-beats, a bass in eighths and a short riff.
Buffer levelMusic() {
  const double beat = 0.5;
  const Chord bars[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {36, {55, 60, 64}},
                        {43, {55, 59, 62}}};
  Buffer b(samplesFor(16 * beat));
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = bars[bar];
    const double at = bar * 4 * beat;
    for (int n : c.notes)
      addNote(b, at, 4 * beat, noteHz(n), 0.05f, Wave::Saw, {0.05, 0.3, 0}, true);
    for (int e = 0; e < 8; ++e) {
      const int note = c.root + (e % 4 == 3 ? 12 : 0);
      addNote(b, at + e * beat / 2, 0.45 * beat, noteHz(note), 0.28f, Wave::Soft,
              {0.005, 0.05, 0.15}, true);
    }
    for (int k = 0; k < 4; ++k) {
      addGlide(b, at + k * beat, 0.2, 110, 45, 0.5f, 0.06, true);
      addNoiseBurst(b, at + (k + 0.5) * beat, 0.05, 6000, 16000, 0.25f, 0.012, 300 + 4 * bar + k,
                    true);
    }
    const int riff[] = {0, 2, 1, 2};
    for (int r = 0; r < 4; ++r)
      addNote(b, at + (r == 3 ? 3.5 : r) * beat, 0.4 * beat, noteHz(c.notes[riff[r]] + 12),
              0.14f, Wave::Square, {0.005, 0.05, 0.1}, true);
  }
  normalize(b, 0.7f);
  return b;
}

}  // namespace

void defineGameMusic(ClipBank& bank) {
  bank.define("menu_music", AudioBus::Music, menuMusic);
  bank.define("music_gameplay", AudioBus::Music, levelMusic);
}

}  // namespace gw

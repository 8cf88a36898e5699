#include "engine/audio/scene_audio.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_bank.h"
#include "engine/media/audio_source.h"

namespace gw {

MixDescription describeSources(ClipBank& bank) {
  MixDescription d;
  d.master = AudioSource::globalVolume();
  d.music = 1;
  d.effects = AudioSource::effectsOn() ? 1.0f : 0.0f;
  for (AudioSource::Effect& e : AudioSource::takeEffects())
    if (ClipPtr clip = bank.get(e.clip)) d.oneShots.push_back({std::move(clip), e.volume, 1});
  for (AudioSource* s : AudioSource::all()) {
    // Taken every frame, heard or not, so none sound late.
    for (std::string& name : s->takeOneShots())
      if (ClipPtr clip = bank.get(name)) d.oneShots.push_back({std::move(clip), s->volume, 1});
    if (!s->isPlaying()) continue;
    ClipPtr clip = bank.get(s->clip);
    if (!clip) continue;
    d.voices.push_back({s->serial(), std::move(clip), s->volume, s->pitch, s->loop,
                        s->playCount()});
  }
  return d;
}

void updateMixer(ClipBank& bank, AudioMixer& mixer) { mixer.submit(describeSources(bank)); }

void dropOneShots() {
  AudioSource::takeEffects();
  for (AudioSource* s : AudioSource::all()) s->takeOneShots();
}

}  // namespace gw

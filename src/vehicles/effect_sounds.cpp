#include "vehicles/effect_sounds.h"

#include "engine/core/log.h"
#include "engine/media/audio_source.h"
#include "frontend/music_manager.h"
#include "level/object_ops.h"

namespace gw::effect_sounds {
namespace {

EffectSources fromAudioManager() {
  MusicManager* m = MusicManager::instance.get().get();
  if (!m) return {};
  return {m->excvator_Sound, m->sand_Sound, m->stone_Sound};
}

EffectSources current() {
  const Finder& f = finder.get();
  return f ? f() : fromAudioManager();
}

}  // namespace

Shared<Finder> finder{Finder(fromAudioManager)};

void playMachine() {
  if (AudioSource* s = current().excvator_Sound.get())
    s->play();
  else
    logLine("excvator_Sound: no machine sound in this scene; skipped");
}

void stopMachine() {
  if (AudioSource* s = current().excvator_Sound.get())
    s->stop();
  else
    logLine("excvator_Sound: no machine sound in this scene; skipped");
}

void setSandPouring(bool on) { ops::setActive(current().sand_Sound, on); }
void setStonesPouring(bool on) { ops::setActive(current().stone_Sound, on); }

}  // namespace gw::effect_sounds

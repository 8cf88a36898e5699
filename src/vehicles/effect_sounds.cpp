#include "vehicles/effect_sounds.h"

#include "engine/core/log.h"
#include "engine/media/audio_source.h"
#include "level/object_ops.h"

namespace gw::effect_sounds {
namespace {

// The audio manager is not part of every build yet; until it is, there are no shared sources.
EffectSources fromAudioManager() { return {}; }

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
    logLine("no machine sound (excvator_Sound) in this scene");
}

void stopMachine() {
  if (AudioSource* s = current().excvator_Sound.get())
    s->stop();
  else
    logLine("no machine sound (excvator_Sound) in this scene");
}

void setSandPouring(bool on) { ops::setActive(current().sand_Sound, on, "sand_Sound"); }
void setStonesPouring(bool on) { ops::setActive(current().stone_Sound, on, "stone_Sound"); }

}  // namespace gw::effect_sounds

/*
 * Plays or silences shared scene effects, looked up by name on each call so that no pointer is
 * kept here. The machine sound is driven through its audio source, the two pouring loops by
 * switching their objects on and off.
 */
#include "vehicles/effect_sounds.h"

#include "engine/core/log.h"
#include "engine/media/audio_source.h"
#include "engine/media/effect_sources.h"
#include "level/object_ops.h"

namespace gw::effect_sounds {
namespace {

AudioSource* machine() {
  AudioSource* s = EffectSources::source(kMachine).get();
  if (!s) logLine("excvator_Sound: no machine sound in this scene; skipped");
  return s;
}

}  // namespace

void playMachine() {
  if (AudioSource* s = machine()) s->play();
}

void stopMachine() {
  if (AudioSource* s = machine()) s->stop();
}

void setSandPouring(bool on) {
  ops::setActive(EffectSources::object(kSandPouring), on, "sand_Sound");
}
void setStonesPouring(bool on) {
  ops::setActive(EffectSources::object(kStonesPouring), on, "stone_Sound");
}

}  // namespace gw::effect_sounds

#pragma once
// The shared effect sources of the scene's audio manager: the machine sound that every joint
// plays while its button is held, and the objects that sound while sand or stones pour. They
// are reached through this one place so that a scene without an audio manager stays silent
// (logged) instead of failing.
#include <functional>

#include "engine/core/class_state.h"
#include "engine/core/ref.h"

namespace gw {

class AudioSource;

struct EffectSources {
  Ref<AudioSource> excvator_Sound;
  ObjectRef sand_Sound;
  ObjectRef stone_Sound;
};

namespace effect_sounds {

// Where the sources come from: by default the audio manager's instance (only its fields are
// read, so the machines need not link the front end). Tests without an audio manager point it
// at sources of their own; resetClassState restores the default.
using Finder = std::function<EffectSources()>;
extern Shared<Finder> finder;

void playMachine();  // from the beginning
void stopMachine();
void setSandPouring(bool on);
void setStonesPouring(bool on);

}  // namespace effect_sounds
}  // namespace gw

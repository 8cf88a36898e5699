#pragma once
// Effect sources by name. The scene's audio owner registers the sources it holds when it
// starts and withdraws them when it goes; machines and triggers reach a source by name, never
// the owner itself, so they depend on the engine only. An entry is either an audio source
// (played and stopped) or an object whose activity is the sound (a pouring loop that plays
// while active). Handles read empty once their target is gone. Class-wide; main thread only.
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace gw {

class AudioSource;

class EffectSources {
 public:
  // A later entry under the same name replaces the earlier one. `owner` tags the entry for
  // withdraw(); any stable address of the registering component.
  static void add(std::string_view name, Ref<AudioSource> source, const void* owner);
  static void add(std::string_view name, ObjectRef object, const void* owner);
  // Removes the entries `owner` added (entries replaced by another owner stay).
  static void withdraw(const void* owner);

  // Empty when nothing is registered under the name, or its target is gone.
  static Ref<AudioSource> source(std::string_view name);
  static ObjectRef object(std::string_view name);
};

}  // namespace gw

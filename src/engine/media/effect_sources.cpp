/*
 * Maps names to sound sources in one shared registry. Both add() forms go through put() and both
 * getters through find(); the owner address is compared but not followed, so withdraw() can match
 * it whatever became of the owner.
 */
#include "engine/media/effect_sources.h"

#include <map>

#include "engine/core/class_state.h"
#include "engine/media/audio_source.h"

namespace gw {
namespace {

// Each add() fills one of the two handles, so asking for a name as the other kind gives an empty
// handle.
struct Entry {
  Ref<AudioSource> source;
  ObjectRef object;
  const void* owner = nullptr;
};
using Registry = std::map<std::string, Entry, std::less<>>;
Shared<Registry> registry;

void put(std::string_view name, Entry e) {
  // Replacing takes the new owner along with the handle, which is why the former owner's
  // withdraw() leaves the entry alone.
  auto it = registry->find(name);
  if (it == registry->end())
    registry->emplace(std::string(name), std::move(e));
  else
    it->second = std::move(e);
}

const Entry* find(std::string_view name) {
  auto it = registry->find(name);
  return it == registry->end() ? nullptr : &it->second;
}

}  // namespace

void EffectSources::add(std::string_view name, Ref<AudioSource> source, const void* owner) {
  put(name, Entry{std::move(source), {}, owner});
}

void EffectSources::add(std::string_view name, ObjectRef object, const void* owner) {
  put(name, Entry{{}, std::move(object), owner});
}

void EffectSources::withdraw(const void* owner) {
  for (auto it = registry->begin(); it != registry->end();)
    it = it->second.owner == owner ? registry->erase(it) : std::next(it);
}

Ref<AudioSource> EffectSources::source(std::string_view name) {
  const Entry* e = find(name);
  return e ? e->source : Ref<AudioSource>();
}

ObjectRef EffectSources::object(std::string_view name) {
  const Entry* e = find(name);
  return e ? e->object : ObjectRef();
}

}  // namespace gw

#include "engine/audio/clip_bank.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace gw {

void ClipBank::define(const std::string& name, AudioBus bus, ClipRecipe recipe) {
  recipes_[name] = Recipe{bus, std::move(recipe)};
  made_.erase(name);
}

ClipPtr ClipBank::get(const std::string& name) {
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  auto r = recipes_.find(name);
  if (r == recipes_.end()) {
    if (reported_.insert(name).second) logLine("sound: no clip named '" + name + "'; silent");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->bus = r->second.bus;
  clip->samples = r->second.make();
  ClipPtr made = std::move(clip);
  made_.emplace(name, made);
  return made;
}

std::vector<std::string> ClipBank::names() const {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : recipes_) out.push_back(name);
  return out;
}

}  // namespace gw

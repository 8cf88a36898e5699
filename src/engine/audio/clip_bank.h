#pragma once
// Clips by name, made on first use from the recipes the game defines (its sounds are
// synthesised, not loaded). A name without a recipe is logged once and reads as no clip, so a
// source naming it is silent. Main thread only; the clips themselves are immutable and shared
// with the audio thread.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace gw {

using ClipRecipe = std::function<std::vector<float>()>;

class ClipBank {
 public:
  // A later definition under the same name replaces the earlier one (and its made clip).
  void define(const std::string& name, AudioBus bus, ClipRecipe recipe);
  bool knows(const std::string& name) const { return recipes_.count(name) != 0; }
  // The clip, made now if it is the first call; null for an unknown name.
  ClipPtr get(const std::string& name);
  std::vector<std::string> names() const;

 private:
  struct Recipe {
    AudioBus bus;
    ClipRecipe make;
  };
  std::map<std::string, Recipe, std::less<>> recipes_;
  std::map<std::string, ClipPtr, std::less<>> made_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace gw

#pragma once
// A component found on an object or below it, kept while the engine's hierarchy stays as it
// was: per-frame code then asks its object's components once, not with a cast per component
// every frame, and still sees a part added, destroyed or moved to another parent at once.
#include <cstdint>

#include "engine/core/engine.h"

namespace gw {

template <class T>
class KeptLookup {
 public:
  // `find` is the lookup itself; its answer stands until the hierarchy changes.
  template <class Find>
  T* get(const Engine& engine, Find&& find) {
    if (seen_ != engine.hierarchyVersion()) {
      found_ = find();
      seen_ = engine.hierarchyVersion();
    }
    return found_;
  }

 private:
  T* found_ = nullptr;
  uint64_t seen_ = 0;  // the engine's versions start at 1: 0 is "never looked"
};

}  // namespace gw

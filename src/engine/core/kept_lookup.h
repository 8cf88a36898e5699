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
  // `find` looks on `on` (or below it); its answer stands until the hierarchy changes or the
  // lookup is made on another object.
  template <class Find>
  T* get(const SceneObject& on, Find&& find) {
    const uint64_t now = on.engine().hierarchyVersion();
    if (seen_ != now || on_ != &on) {
      found_ = find();
      on_ = &on;
      seen_ = now;
    }
    return found_;
  }
  // The first T on `on` itself.
  T* on(const SceneObject& o) {
    return get(o, [&o] { return o.getComponent<T>(); });
  }

 private:
  T* found_ = nullptr;
  const SceneObject* on_ = nullptr;
  uint64_t seen_ = 0;  // the engine's versions start at 1: 0 is "never looked"
};

}  // namespace gw

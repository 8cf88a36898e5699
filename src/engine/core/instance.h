#pragma once
// A manager's class-wide `instance`: set by the manager when its scene starts it, and emptied
// when that same manager is destroyed (a newer manager of the next scene keeps its place).
#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

template <class T>
void publishInstance(Shared<Ref<T>>& instance, T& self) {
  instance = self.template refAs<T>();
}

template <class T>
void releaseInstance(Shared<Ref<T>>& instance, const T& self) {
  if (instance.get().get() == &self) instance = Ref<T>();
}

}  // namespace gw

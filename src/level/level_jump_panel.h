#pragma once
// The level-jump panel: each of its fifteen buttons shows one level and its vehicle and hides
// all the others, then closes the panel.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;

class DummyManager : public Component {
 public:
  static constexpr int kLevels = 15;
  ObjectRefs Levels;
  ObjectRefs PlayerDummy;
  ObjectRef LevPanel;

  static void describe(TypeBuilder& t);

  // Shows entry k of both lists, hides entries 0..14 but k, hides the panel.
  void showLevel(int k);
  template <int K>
  void levFn() {
    showLevel(K);
  }
};

}  // namespace gw

/*
 * Switches the scene to one chosen level by showing a single entry in two parallel lists, with
 * every button operation ending in showLevel.
 */
#include "level/level_jump_panel.h"

#include <string>
#include <utility>

#include "engine/core/reflection.h"
#include "level/object_ops.h"

namespace gw {
namespace {

// One button operation per level: Lev0FN .. Lev14FN.
template <int... K>
void describeLevelOps(TypeBuilder& t, std::integer_sequence<int, K...>) {
  (t.op(("Lev" + std::to_string(K) + "FN").c_str(), &DummyManager::levFn<K>), ...);
}

}  // namespace

void DummyManager::describe(TypeBuilder& t) {
  t.field("Levels", &DummyManager::Levels)
      .field("PlayerDummy", &DummyManager::PlayerDummy)
      .field("LevPanel", &DummyManager::LevPanel);
  // The sequence runs from 0 to 14, so Lev0FN calls showLevel(0) and Lev14FN calls showLevel(14).
  describeLevelOps(t, std::make_integer_sequence<int, kLevels>{});
}

// A k outside 0 to 14 matches no entry, so everything is hidden.
void DummyManager::showLevel(int k) {
  for (int i = 0; i < kLevels; ++i) {
    const auto at = static_cast<size_t>(i);
    ops::setActive(Levels, at, i == k);
    ops::setActive(PlayerDummy, at, i == k);
  }
  ops::setActive(LevPanel, false);
}

GW_COMPONENT(DummyManager);

}  // namespace gw

/*
 * Gives the UI tests a component that records the calls bindings make, and a fixture that points
 * the scene loader at the UI fixtures.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "scene_test.h"

namespace gw::test {

// Counts the calls that bindings make into it.
class Counter : public Component {
 public:
  static void describe(TypeBuilder& t);
  int hits = 0, downs = 0, ups = 0, taps = 0;
  std::vector<float> values;
  void Hit() { ++hits; }
  void Down() { ++downs; }
  void Up() { ++ups; }
  void Tapped() { ++taps; }
  void Value(float v) { values.push_back(v); }
  // Keeps nothing; it offers an operation that takes an int where Value takes a float.
  void Count(int) {}
};

class UiTest : public SceneTest {
 protected:
  UiTest() : SceneTest("engine/ui/fixtures") {}
};

}  // namespace gw::test

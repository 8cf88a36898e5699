#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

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
  void Count(int) {}
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/engine/ui/fixtures");
  }
  void TearDown() override { log::setQuiet(false); }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
  }
  // Expects the scene not to load, and returns the error.
  std::string loadError(const std::string& scene) {
    EXPECT_FALSE(engine.loadNow(scene));
    return engine.lastLoadError();
  }
  template <class T>
  T& at(const std::string& path) {
    SceneObject* o = engine.findPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    T* c = o->getComponent<T>();
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
  }
  Engine engine;
};

}  // namespace gw::test

#pragma once
// A fresh engine pointed at one folder of scene fixtures, with class-wide state reset and the
// log kept quiet; the base of the engine folders' test fixtures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw::test {

class SceneTest : public ::testing::Test {
 protected:
  // `fixtures` is relative to tests/ and holds a scenes/ folder.
  explicit SceneTest(std::string fixtures) : fixtures_(std::move(fixtures)) {}
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/" + fixtures_);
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
  void seconds(double s, double dt = 0.1) {
    for (double t = 0; t < s - 1e-9; t += dt) engine.step(dt);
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

 private:
  std::string fixtures_;
};

}  // namespace gw::test

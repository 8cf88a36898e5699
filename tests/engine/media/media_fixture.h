#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw::test {

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/engine/media/fixtures");
  }
  void TearDown() override { log::setQuiet(false); }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
  }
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
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("no such component at " + path);
    return *c;
  }
  Engine engine;
};

}  // namespace gw::test

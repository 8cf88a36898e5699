#pragma once
// A fresh engine pointed at one folder of scene fixtures, with class-wide state reset and the
// log kept quiet; the base of the test fixtures that run scenes.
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
  // `fixtures` is relative to tests/ and holds a scenes/ folder; empty keeps the engine's own
  // content root (the game's scenes). `frame` is the step of seconds() and frames().
  explicit SceneTest(std::string fixtures, double frame = 0.1)
      : fixtures_(std::move(fixtures)), frame_(frame) {}
  void SetUp() override {
    resetClassState();
    log::setQuiet(true);
    if (!fixtures_.empty()) engine.setContentRoot(std::string(GW_TEST_DATA) + "/" + fixtures_);
  }
  // The components go first, so that none of them sees the class state of the next test.
  void TearDown() override {
    engine.clear();
    resetClassState();
    log::setQuiet(false);
  }
  void load(const std::string& scene) {
    ASSERT_TRUE(engine.loadNow(scene)) << engine.lastLoadError();
  }
  // Expects the scene not to load, and returns the error.
  std::string loadError(const std::string& scene) {
    EXPECT_FALSE(engine.loadNow(scene));
    return engine.lastLoadError();
  }
  // As many whole frames as come nearest to s seconds.
  void seconds(double s) { seconds(s, frame_); }
  void seconds(double s, double dt) {
    for (long i = 0, n = static_cast<long>(s / dt + 0.5); i < n; ++i) engine.step(dt);
  }
  void frames(int n) { frames(n, frame_); }
  void frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
  // The object at `path`; a missing one fails the test and reads null.
  SceneObject* obj(const std::string& path) const {
    SceneObject* o = engine.findPath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return o;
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
  double frame_;
};

}  // namespace gw::test

#pragma once
#include "scene_test.h"
#include "test_components.h"

namespace gw::test {

// The core fixtures, with an empty hook journal.
class CoreTest : public SceneTest {
 protected:
  CoreTest() : SceneTest("engine/core/fixtures") {}
  void SetUp() override {
    SceneTest::SetUp();
    journal().clear();
  }
  std::vector<std::string> take() { return std::exchange(journal(), {}); }
};

}  // namespace gw::test

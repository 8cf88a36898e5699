#pragma once
#include <gtest/gtest.h>

#include "engine/core/class_state.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "test_components.h"

namespace gw::test {

// A fresh engine pointed at this folder's fixtures, with an empty journal.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetClassState();
    journal().clear();
    log::setQuiet(true);
    engine.setContentRoot(std::string(GW_TEST_DATA) + "/engine/core/fixtures");
  }
  void TearDown() override { log::setQuiet(false); }
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
  std::vector<std::string> take() { return std::exchange(journal(), {}); }
  Engine engine;
};

}  // namespace gw::test

#include "app/state_digest.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/persist/prefs.h"

namespace gw {
namespace {

// Runs compare digests across builds, so its value for a given state must never drift: this
// one was taken from the digest as first written, which hashed each object's path text.
TEST(StateDigest, KeepsItsValueForAGivenState) {
  Engine engine;
  SceneObject* site = engine.createObject("site");
  SceneObject* crane = engine.createObject("crane", site);
  engine.createObject("hook", crane);
  engine.createObject("cabin", site);
  engine.createObject("", crane);
  crane->setLocalPosition({1, 2, 3});
  Prefs memory;
  memory.setInt("Coins", 7);
  const StateDigest d = stateDigest(engine, memory);
  EXPECT_EQ(d.objects, 5u);
  EXPECT_EQ(d.stored, 1u);
  EXPECT_EQ(d.hex, "ad6f7a51b5714d51");
}

}  // namespace
}  // namespace gw

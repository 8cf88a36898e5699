/*
 * Checks the helpers that level code uses to show objects and switch physics through handles that
 * may be empty, out of range or stale. Each test builds its objects in code, calls the helpers,
 * then reads back either component state or the log. Log checks start from a mark taken after the
 * setup, so earlier lines do not count.
 */
#include "level/object_ops.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "level/game_manager.h"
#include "scene_test.h"

namespace gw::test {
namespace {

// Objects made in code: no fixture folder.
class ObjectOpsTest : public SceneTest {
 protected:
  ObjectOpsTest() : SceneTest("") {}
};

TEST_F(ObjectOpsTest, EmptyOrDestroyedHandlesAndOutOfRangeEntriesAreLoggedNoOps) {
  SceneObject* a = engine.createObject("A");
  ObjectRefs list{a->ref(), ObjectRef()};
  const size_t before = log::lineCount();
  ops::setActive(ObjectRef(), true);
  ops::setActive(list, 1, false);
  ops::setActive(list, 5, false);
  EXPECT_EQ(ops::at(list, -1), nullptr);
  ops::setKinematic(ObjectRef(), true);
  ops::setColliderEnabled(a, false);  // no collider there
  ops::placeAt(nullptr, Pose{});
  // One line per call: empty handle, empty entry 1, entry 5, entry -1, empty body handle, missing
  // collider, null object.
  EXPECT_EQ(log::lineCount() - before, 7u) << "each skip says so";

  // Runs after the count, so only its effect is checked: a goes off although the list also holds
  // an empty handle.
  ops::setAllActive(list, false);
  EXPECT_FALSE(a->activeSelf());
  a->destroy();
  ops::setActive(list, 0, true);  // reads empty at once, no dangling pointer
  EXPECT_FALSE(ops::isActive(list[0]));
}

TEST_F(ObjectOpsTest, SkipLinesNameTheFieldTheHandleCameFrom) {
  auto* gm = engine.createObject("GM")->addComponent<GameManager>();
  SceneObject* level = engine.createObject("Level0");
  gm->Levels.push_back(level->ref());
  // The list keeps its one entry, so index 0 is in range but empty while index 3 is out of range,
  // and each gets its own message.
  level->destroy();
  size_t cursor = log::lineCount();
  ops::setActive(gm->RaceBtn, true);
  ops::setActive(gm->Levels, 3, true);
  ops::setActive(gm->Levels, 0, true);
  ops::setText(gm->level_No, "1");
  ops::setActive(ObjectRef(), true);
  const std::vector<std::string> expected = {
      "GameManager.RaceBtn: no object to show; skipped",
      "GameManager.Levels: no entry 3 (list has 1)",
      "GameManager.Levels[0] is empty",
      "GameManager.level_No: nothing to set; skipped",
      "object: no object to show; skipped",
  };
  // Compares whole vectors, so an extra, missing or reordered line fails too.
  EXPECT_EQ(log::linesSince(cursor), expected);
}

TEST_F(ObjectOpsTest, KinematicAndColliderSwitchesReachTheComponents) {
  SceneObject* truck = engine.createObject("Truck");
  auto* body = truck->addComponent<RigidBody>();
  auto* box = truck->addComponent<BoxCollider>();
  auto* sphere = truck->addComponent<SphereCollider>();
  ops::setKinematic(truck->ref(), true);
  EXPECT_TRUE(body->isKinematic());
  ops::setKinematic(truck, false);
  EXPECT_FALSE(body->isKinematic());
  // One call has to reach both colliders, not just the first one found.
  ops::setColliderEnabled(truck->ref(), false);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(sphere->enabled());
  ops::setColliderEnabled(truck, true);
  EXPECT_TRUE(box->enabled() && sphere->enabled());
}

}  // namespace
}  // namespace gw::test

// The notice of moved objects the physics system takes each step: each object once, only its
// own pose, nothing staged, nothing destroyed.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace gw::test {
namespace {

using Objects = std::vector<SceneObject*>;

TEST_F(CoreTest, MovedObjectsAreListedOnceUntilTaken) {
  SceneObject* cart = engine.createObject("Cart");
  SceneObject* crate = engine.createObject("Crate", cart);
  SceneObject* lamp = engine.createObject("Lamp");
  engine.takeMovedObjects();

  cart->setPosition({1, 0, 0});
  cart->setLocalRotation(Quat::euler(0, 90, 0));
  lamp->setLocalScale({2, 2, 2});
  EXPECT_EQ(engine.takeMovedObjects(), (Objects{cart, lamp})) << "the crate moves with its cart";
  EXPECT_EQ(engine.takeMovedObjects(), Objects{});

  crate->setParent(lamp);
  cart->setLocalPosition({});
  lamp->setPosition({0, 1, 0});
  engine.step(1.0 / 60);
  EXPECT_EQ(engine.takeMovedObjects(), Objects{}) << "without a physics system the list goes at each frame";
  cart->setLocalPosition({2, 0, 0});
  EXPECT_EQ(engine.takeMovedObjects(), Objects{cart});
}

TEST_F(CoreTest, ADestroyedObjectLeavesTheMovedList) {
  SceneObject* a = engine.createObject("A");
  SceneObject* b = engine.createObject("B");
  engine.takeMovedObjects();
  a->setLocalPosition({1, 0, 0});
  b->setLocalPosition({1, 0, 0});
  a->destroy();
  engine.clear();  // frees both while listed: they leave the list as they go
  EXPECT_EQ(engine.takeMovedObjects(), Objects{});
  SceneObject* c = engine.createObject("C");
  c->setLocalPosition({3, 0, 0});
  EXPECT_EQ(engine.takeMovedObjects(), Objects{c});
}

TEST_F(CoreTest, ALoadedSceneIsNotListedAsMoved) {
  load("Small");
  Objects moved = engine.takeMovedObjects();
  for (SceneObject* o : moved) ADD_FAILURE() << o->name() << " listed after a load";
}

}  // namespace
}  // namespace gw::test

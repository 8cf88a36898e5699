// The notice of moved objects the physics system takes each step: each object with listeners on
// or below it once, only its own pose, nothing staged, nothing destroyed.
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace gw::test {
namespace {

using Objects = std::vector<SceneObject*>;

TEST_F(CoreTest, MovedObjectsAreListedOnceUntilTaken) {
  SceneObject* cart = engine.createObject("Cart");
  SceneObject* crate = engine.createObject("Crate", cart);
  SceneObject* lamp = engine.createObject("Lamp");
  SceneObject* flag = engine.createObject("Flag", cart);
  crate->addMoveListeners(1);  // as a collider on it does
  lamp->addMoveListeners(1);
  engine.takeMovedObjects();

  cart->setPosition({1, 0, 0});
  cart->setLocalRotation(Quat::euler(0, 90, 0));
  lamp->setLocalScale({2, 2, 2});
  flag->setLocalPosition({0, 1, 0});
  EXPECT_EQ(engine.takeMovedObjects(), (Objects{cart, lamp}))
      << "the crate moves with its cart; nothing listens on or below the flag";
  EXPECT_EQ(engine.takeMovedObjects(), Objects{});

  crate->setParent(lamp);  // its listener goes along
  cart->setLocalPosition({});
  EXPECT_EQ(engine.takeMovedObjects(), Objects{crate});
  lamp->setPosition({0, 1, 0});
  engine.step(1.0 / 60);
  EXPECT_EQ(engine.takeMovedObjects(), Objects{}) << "without a physics system the list goes at each frame";
  lamp->setLocalPosition({2, 0, 0});
  EXPECT_EQ(engine.takeMovedObjects(), Objects{lamp});
  crate->addMoveListeners(-1);
  lamp->addMoveListeners(-1);
  lamp->setLocalPosition({3, 0, 0});
  EXPECT_EQ(engine.takeMovedObjects(), Objects{});
}

TEST_F(CoreTest, ADestroyedObjectLeavesTheMovedList) {
  SceneObject* a = engine.createObject("A");
  SceneObject* b = engine.createObject("B");
  a->addMoveListeners(1);
  b->addMoveListeners(1);
  engine.takeMovedObjects();
  a->setLocalPosition({1, 0, 0});
  b->setLocalPosition({1, 0, 0});
  a->destroy();
  engine.clear();  // frees both while listed: they leave the list as they go
  EXPECT_EQ(engine.takeMovedObjects(), Objects{});
  SceneObject* c = engine.createObject("C");
  c->addMoveListeners(1);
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

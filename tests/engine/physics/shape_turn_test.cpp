/*
 * Drives two colliders under one scaled, turned parent through a list of changes, and after each
 * one compares the shape made with a kept ShapeTurn to the shape worldShape makes without one. The
 * kept turns live through the whole list, so a turn that misses a change shows up as a bit
 * difference at that step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/same_bits.h"
#include "engine/physics/shape_tests.h"

namespace gw {
namespace {

// A shape made from what was kept of its collider's turn is the shape made afresh, to the bit,
// through every change that a kept turn must notice (and moves it must not need to).
TEST(Shapes, AKeptTurnGivesTheFreshShape) {
  Engine engine;
  SceneObject* parent = engine.createObject("Parent");
  parent->setRotation(Quat::euler(0, 31, 0));
  parent->setLocalScale({1.5f, 1, 0.8f});
  SceneObject* o = engine.createObject("Part", parent);
  o->setLocalPosition({2, 0.5f, -1});
  auto* box = o->addComponent<BoxCollider>();
  box->size = {0.9f, 1.2f, 2};
  box->center = {0, 0.45f, 0.1f};
  SceneObject* ball = engine.createObject("Ball", parent);
  auto* sphere = ball->addComponent<SphereCollider>();
  sphere->radius = 0.4f;

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up: each starts from the scene the ones before it left, so their order
  // matters. The two parent changes reach both colliders without touching the objects that hold
  // them.
  const std::vector<Change> changes = {
      {"moved", [&] { o->setPosition({3.25f, 0.7f, -2.5f}); }},
      {"moved at -0", [&] { o->setLocalPosition({-0.0f, 0, -0.0f}); }},
      {"turned", [&] { o->setLocalRotation(Quat::euler(10, 47, 0)); }},
      {"the parent turned", [&] { parent->setRotation(Quat::euler(0, -12, 5)); }},
      {"the parent scaled", [&] { parent->setLocalScale({2, 0.5f, -1}); }},
      {"resized", [&] { box->size = {0.5f, 0.5f, 3}; }},
      {"centre moved", [&] { box->center = {0.2f, 0, 0}; }},
      {"made flat", [&] { box->size = {0.5f, 0, 3}; }},
      {"ball grown", [&] { sphere->radius = 1.25f; }},
      {"ball moved", [&] { ball->setLocalPosition({0, 0.5f, 4}); }},
  };
  // One turn per collider, filled before any change so that the first step already meets a used
  // one. The output shape is shared, so each call must overwrite what the other collider left in
  // it.
  ShapeTurn boxTurn, ballTurn;
  WorldShape kept;
  worldShape(*box, kept, boxTurn);
  worldShape(*sphere, kept, ballTurn);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const WorldShape before = worldShape(*box), ballBefore = worldShape(*sphere);
    c.make();
    for (auto [collider, turn, was] :
         {std::tuple{static_cast<Collider*>(box), &boxTurn, before},
          std::tuple{static_cast<Collider*>(sphere), &ballTurn, ballBefore}}) {
      worldShape(*collider, kept, *turn);
      EXPECT_TRUE(sameBits(kept, worldShape(*collider)));
      worldShape(*collider, kept, *turn);  // asked again with nothing changed
      EXPECT_TRUE(sameBits(kept, worldShape(*collider)));
    }
    // Guards the list itself: a change that left both shapes as they were would pass the checks
    // above without testing anything. One changed shape is enough.
    EXPECT_FALSE(sameBits(before, worldShape(*box)) && sameBits(ballBefore, worldShape(*sphere)))
        << "the change changed no shape";
  }
}

}  // namespace
}  // namespace gw

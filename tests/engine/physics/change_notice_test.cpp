// The world looks only at what changed between steps: whatever game code changes there (a
// parent's pose, a re-parenting, a shape setting) still reaches the next step.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/shape_tests.h"
#include "physics_fixture.h"

namespace gw::test {
namespace {

using Lines = std::vector<std::string>;

struct Change {
  const char* what;
  std::function<void(SceneObject* rig, SceneObject* block, BoxCollider* blockBox)> apply;
};

TEST_F(PhysicsTest, ChangesMadeBetweenStepsAreSeenByTheNext) {
  const Change changes[] = {
      {"the parent of a still collider moved",
       [](SceneObject* rig, SceneObject*, BoxCollider*) { rig->setPosition({-6, 1, 0}); }},
      {"a still collider re-parented under an object standing in the zone",
       [](SceneObject*, SceneObject* block, BoxCollider*) {
         block->setParent(block->engine().findPath("Zone"), false);
         block->setLocalPosition({});
       }},
      {"a still collider grown into the zone",
       [](SceneObject*, SceneObject*, BoxCollider* blockBox) { blockBox->size = {14, 1, 1}; }},
      {"a still collider's centre moved into the zone",
       [](SceneObject*, SceneObject*, BoxCollider* blockBox) { blockBox->center = {-6, 0, 0}; }},
  };
  for (const auto& change : changes) {
    engine.clear();
    take();
    SceneObject* zone = make("Zone", {0, 1, 0});
    box(zone, {2, 2, 2}, true);
    SceneObject* rig = make("Rig", {0, 1, 0});
    SceneObject* block = make("Block", {6, 0, 0}, rig);
    block->setLocalPosition({6, 0, 0});
    BoxCollider* blockBox = box(block);
    frames(3);
    EXPECT_EQ(take(), Lines{}) << change.what;
    change.apply(rig, block, blockBox);
    frames(2);
    EXPECT_EQ(take(), (Lines{"Zone trigger Block", "Block trigger Zone"})) << change.what;
    frames(3);
    EXPECT_EQ(take(), Lines{}) << change.what << ": nothing new while nothing changes";
  }
}

// Carts moved every frame, as traffic is: what the world keeps of what lies below them must
// follow the hierarchy and the colliders that come and go.
TEST_F(PhysicsTest, WhatLiesBelowAnObjectMovedEveryFrameFollowsTheHierarchy) {
  struct Case {
    const char* what;
    // Changes the rig; returns the cart that then drives into the zone.
    std::function<SceneObject*(SceneObject* left, SceneObject* right, SceneObject* block)> apply;
    Lines expected;
    bool blockSleeps = false;  // the block's body, no longer below the cart that drives
  };
  const Case cases[] = {
      {"a collider re-parented from one moving cart to another",
       [](SceneObject*, SceneObject* right, SceneObject* block) {
         block->setParent(right, false);
         block->setLocalPosition({});
         return right;
       },
       {"Zone trigger Block", "Block trigger Zone"}},
      {"a collider added under a moving cart",
       [this](SceneObject* left, SceneObject*, SceneObject*) {
         box(make("Late", {-20, 1, -1.2f}, left));
         return left;
       },
       {"Zone trigger Block", "Block trigger Zone", "Zone trigger Late", "Late trigger Zone"}},
      {"a body taken out from under a moving cart",
       [](SceneObject* left, SceneObject*, SceneObject* block) {
         block->setParent(nullptr);
         return left;
       },
       {},
       true},
  };
  for (const auto& c : cases) {
    engine.clear();
    take();
    box(make("Zone", {0, 1, 0}), {2, 2, 2}, true);
    SceneObject* left = make("Left", {-20, 1, 0});
    SceneObject* right = make("Right", {20, 1, 0});
    // Each cart has a collider of its own, kept clear of the zone, so it is listed as moved
    // whatever else is below it.
    for (SceneObject* cart : {left, right}) box(cart)->center = {0, 0, 10};
    SceneObject* block = make("Block", {-20, 1, 0}, left);
    box(block);
    RigidBody* blockBody = body(block);
    auto drive = [&](SceneObject* cart, int n) {
      for (int i = 0; i < n; ++i) {
        for (SceneObject* o : {left, right}) o->setPosition(o->position());
        if (cart) cart->setPosition({0, 1, 0});
        frames(1);
      }
    };
    drive(nullptr, 5);
    SceneObject* mover = c.apply(left, right, block);
    drive(nullptr, 40);  // long enough for a body left alone to fall asleep
    EXPECT_EQ(take(), Lines{}) << c.what;
    drive(mover, 3);
    EXPECT_EQ(take(), c.expected) << c.what;
    if (c.blockSleeps) {
      EXPECT_TRUE(blockBody->isSleeping()) << c.what;
    }
  }
}

TEST_F(PhysicsTest, AColliderReParentedToAnotherBodyBelongsToThatBody) {
  SceneObject* a = make("A", {0, 1, 0});
  box(a, {2, 2, 2});
  body(a)->setKinematic(true);
  SceneObject* b = make("B", {10, 1, 0});
  box(b);
  body(b)->setKinematic(true);
  SceneObject* part = make("Part", {0, 1, 0}, a);
  box(part);
  frames(3);
  EXPECT_EQ(take(), Lines{}) << "a body's own parts do not meet";
  part->setParent(b);  // keeps its place, inside A's box
  frames(2);
  EXPECT_EQ(take(), (Lines{"A hit Part", "Part hit A", "B hit A"}));
}

// A held part (a kinematic body) on a machine that drives under physics moves with it inside
// the step, though nothing moves the part from outside.
TEST_F(PhysicsTest, AKinematicPartOfAMovingBodyMovesWithItInsideTheStep) {
  box(make("Zone", {0, 1, 0}), {2, 2, 2}, true);
  SceneObject* cart = make("Cart", {-10, 1, 0});
  box(cart);
  body(cart)->setVelocity({6, 0, 0});
  SceneObject* arm = make("Arm", {-6, 1, 0}, cart);
  box(arm);
  body(arm)->setKinematic(true);
  frames(60);  // the arm, 4 m ahead, reaches the zone; the cart does not yet
  EXPECT_EQ(take(), (Lines{"Zone trigger Arm", "Arm trigger Zone"}));
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenItsParentIsMoved) {
  SceneObject* cart = make("Cart", {0, 0, 0});
  SceneObject* crate = make("Crate", {0, 3, 0}, cart);
  box(crate);
  RigidBody* b = body(crate, true);
  frames(300);
  ASSERT_TRUE(b->isSleeping());
  const float restY = crate->position().y;
  frames(30);
  EXPECT_TRUE(b->isSleeping()) << "nothing moved it: it stays asleep";
  cart->setPosition({0, 2, 0});
  frames(2);
  EXPECT_FALSE(b->isSleeping());
  EXPECT_LT(crate->position().y, restY + 2);
}

TEST_F(PhysicsTest, StillSolidsNearABoxAreFoundWithoutLookingAtEveryObject) {
  SceneObject* wall = make("Wall", {0, 1, 0});
  box(wall, {4, 2, 1});
  box(make("FarWall", {50, 1, 0}), {4, 2, 1});
  box(make("Zone", {0, 1, 2}), {2, 2, 2}, true);  // a trigger: not a solid
  SceneObject* crate = make("Crate", {1, 1, 2});
  box(crate);
  body(crate);  // moves with a body: not still
  auto found = [&] {
    std::vector<std::string> names;
    world.forEachStillSolid({-5, 0, -5}, {5, 3, 5}, [&](const Collider& c, const WorldShape& s) {
      names.push_back(c.object().name() + (s.hi.x > s.lo.x ? "" : " (no shape)"));
    });
    return names;
  };
  EXPECT_EQ(found(), Lines{}) << "nothing is known before the first step";
  frames(1);
  EXPECT_EQ(found(), Lines{"Wall"});
  wall->setPosition({40, 1, 0});
  frames(1);
  EXPECT_EQ(found(), Lines{}) << "the wall's move was seen by the step";

  // A visitor may look again (a cast from what it met), here over more solids than its own
  // walk holds: each walk keeps its own list.
  box(make("Post", {42, 1, 0}), {1, 2, 1});
  for (int i = 0; i < 40; ++i) box(make("Kerb", {-60.0f + i * 3, 0.1f, 20}), {2, 0.2f, 0.3f});
  frames(1);
  std::vector<std::string> outer;
  size_t inner = 0;
  world.forEachStillSolid({35, 0, -5}, {45, 3, 5}, [&](const Collider& c, const WorldShape&) {
    outer.push_back(c.object().name());
    world.forEachStillSolid({-100, 0, -100}, {100, 3, 100},
                            [&](const Collider&, const WorldShape&) { ++inner; });
  });
  EXPECT_EQ(outer, (Lines{"Wall", "Post"}));
  EXPECT_EQ(inner, 2u * 43);
}

}  // namespace
}  // namespace gw::test

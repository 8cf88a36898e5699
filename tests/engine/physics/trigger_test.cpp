#include <functional>

#include "physics_fixture.h"

namespace gw::test {
namespace {

using Lines = std::vector<std::string>;

// However a collider reaches a trigger volume, both sides hear one enter per start of overlap.
struct Mover {
  const char* how;
  // Builds the moving thing at x = -3 and returns a function that moves it by dx.
  std::function<std::function<void(float)>(PhysicsTest&, SceneObject* root)> build;
};

class TriggerEntry : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TriggerEntry, FiresOncePerOverlapStartWhateverMovesTheCollider) {
  static const Mover movers[] = {
      {"a body",
       [](PhysicsTest&, SceneObject* root) -> std::function<void(float)> {
         auto* b = root->addComponent<RigidBody>();
         b->setUseGravity(false);
         return [b](float dx) { b->setVelocity({dx * 60, 0, 0}); };
       }},
      {"a child carried by its parent",
       [](PhysicsTest& t, SceneObject* root) -> std::function<void(float)> {
         // The collider sits on a child; the parent (an arm) is moved and has no body.
         auto* child = t.engine.createObject("Bucket", root);
         child->setLocalPosition({0, 0.5f, 0});
         child->addComponent<ContactLog>();
         child->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
         root->getComponent<BoxCollider>()->setEnabled(false);
         return [root](float dx) { root->setPosition(root->position() + Vec3{dx, 0, 0}); };
       }},
      {"setting the pose",
       [](PhysicsTest&, SceneObject* root) -> std::function<void(float)> {
         return [root](float dx) { root->setPosition(root->position() + Vec3{dx, 0, 0}); };
       }},
  };
  const Mover& m = movers[GetParam()];
  SCOPED_TRACE(m.how);

  SceneObject* volume = make("Volume", {0, 1, 0});
  box(volume, {2, 2, 2}, true);
  SceneObject* root = make("Mover", {-3, 1, 0});
  box(root);
  auto move = m.build(*this, root);
  const std::string hit = GetParam() == 1 ? "Bucket" : "Mover";

  auto travel = [&](float dx, int n) {
    for (int i = 0; i < n; ++i) {
      move(dx);
      engine.step(1.0 / 60);
    }
  };
  travel(0.1f, 10);  // x = -3 .. -2: not yet in
  EXPECT_EQ(take(), Lines{});
  travel(0.1f, 20);  // through the volume, staying inside for many steps
  // A carrying arm without a body hears nothing itself.
  const Lines once{"Volume trigger " + hit, hit + " trigger Volume"};
  EXPECT_EQ(take(), once);
  travel(0.1f, 30);  // out the far side
  EXPECT_EQ(take(), Lines{});
  travel(-0.1f, 30);  // and back in: a new overlap
  EXPECT_EQ(take(), once);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerEntry, ::testing::Values(0, 1, 2));

TEST_F(PhysicsTest, ChildColliderOfABodyAlsoTellsTheBodysObject) {
  SceneObject* checkpoint = make("CheckPoint", {0, 1, 0});
  box(checkpoint, {2, 2, 2}, true);
  SceneObject* car = make("Car", {-3, 1, 0});
  RigidBody* b = body(car);
  SceneObject* hull = make("Hull", {0, 0, 0}, car);
  hull->setLocalPosition({0, 0, 0});
  box(hull);
  b->setVelocity({6, 0, 0});
  frames(30);
  EXPECT_EQ(take(), (Lines{"CheckPoint trigger Hull", "Hull trigger CheckPoint",
                           "Car trigger CheckPoint"}));
}

TEST_F(PhysicsTest, TriggerAgainstTriggerAndStaticPlacementFire) {
  // Two triggers (a bucket volume and a sand volume) placed apart, then one set into the other.
  SceneObject* sand = make("Sand", {0, 1, 0});
  box(sand, {2, 2, 2}, true);
  SceneObject* bucket = make("BucketVolume", {5, 1, 0});
  box(bucket, {1, 1, 1}, true);
  frames(2);
  EXPECT_EQ(take(), Lines{});
  bucket->setPosition({0.5f, 1, 0});
  frames(3);
  EXPECT_EQ(take(), (Lines{"Sand trigger BucketVolume", "BucketVolume trigger Sand"}));
}

TEST_F(PhysicsTest, ColliderSwitchedOffOnFirstContactFiresNoSecondEvent) {
  // Two colliders reach a one-shot station in the same step; it switches itself off at once.
  SceneObject* station = make("Station", {0, 1, 0});
  BoxCollider* own = box(station, {2, 2, 2}, true);
  station->getComponent<ContactLog>()->disableOnEnter = own;
  SceneObject* a = make("A", {-3, 1, 0});
  box(a);
  SceneObject* b = make("B", {-3, 1, 3});
  box(b);
  frames(1);
  a->setPosition({0, 1, 0});
  b->setPosition({0, 1, 0.5f});
  frames(1);
  Lines got = take();
  // The station hears one of them, and that one hears the station; nothing else follows.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "Station trigger A");
  EXPECT_EQ(got[1], "A trigger Station");
  frames(5);
  EXPECT_EQ(take(), Lines{});
  EXPECT_FALSE(world.inContact(*own, *b->getComponent<BoxCollider>()));
}

TEST_F(PhysicsTest, SwitchingAColliderBackOnInsideAVolumeEntersAgain) {
  SceneObject* volume = make("Volume", {0, 1, 0});
  box(volume, {2, 2, 2}, true);
  SceneObject* pack = make("Pack", {0, 1, 0});
  BoxCollider* c = box(pack);
  frames(1);
  EXPECT_EQ(take().size(), 2u);
  c->setEnabled(false);
  frames(2);
  c->setEnabled(true);
  frames(1);
  EXPECT_EQ(take(), (Lines{"Volume trigger Pack", "Pack trigger Volume"}));
  pack->setActive(false);
  frames(1);
  EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsTest, OrientedBoxesOverlapOnlyWhereTheyReallyDo) {
  // A long thin box turned 45 degrees: its bounds touch the cube's but the box does not.
  SceneObject* cube = make("Cube", {0, 0, 0});
  BoxCollider* c = box(cube, {1, 1, 1}, true);
  SceneObject* bar = make("Bar", {1.6f, 0, 1.6f});
  BoxCollider* b = box(bar, {4, 0.2f, 0.2f});
  bar->setEulerAngles({0, 45, 0});  // along (1, 0, -1): passes beside the cube
  EXPECT_FALSE(PhysicsWorld::overlaps(*c, *b));
  bar->setEulerAngles({0, -45, 0});  // along (1, 0, 1): through the cube's corner
  EXPECT_TRUE(PhysicsWorld::overlaps(*c, *b));
  auto* s = cube->addComponent<SphereCollider>();
  s->radius = 0.5f;
  s->center = {3, 0, 0};
  EXPECT_FALSE(PhysicsWorld::overlaps(*s, *c));
  s->center = {0.9f, 0, 0};
  EXPECT_TRUE(PhysicsWorld::overlaps(*s, *c));
}

}  // namespace
}  // namespace gw::test

#include "vehicles/bucket_grab.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "scene_test.h"
#include "vehicles/joint_controllers.h"

namespace gw::test {
namespace {

class BucketGrabTest : public SceneTest {
 protected:
  BucketGrabTest() : SceneTest("vehicles/fixtures", 1.0 / 60) {}
  void SetUp() override {
    SceneTest::SetUp();
    physics = std::make_unique<PhysicsWorld>(engine);
    load("Grab");
    frames(1);
  }
  BucketGrab& grab() const { return *obj("Machine/Bucket/Grab")->getComponent<BucketGrab>(); }
  // The bucket joint turned so that its pose (x of the local rotation) reads x.
  void bucketPose(float x) {
    obj("Machine/Bucket")->setLocalRotation(Quat{x, 0, 0, std::sqrt(1 - x * x)});
  }
  // The machine lowers the bucket onto whatever lies at (x, 0, z), then lifts it.
  void lowerOnto(float x, float z) {
    SceneObject* m = obj("Machine");
    m->setPosition({x, -2, z});  // the grab volume reaches down to the ground
    frames(10);
    m->setPosition({x, 3, z});
    frames(10);
  }

  std::unique_ptr<PhysicsWorld> physics;
};

// Touched with the bucket open, the rock rides in it, centred in the grab volume.
TEST_F(BucketGrabTest, AnOpenBucketPicksUpARockAndCarriesIt) {
  obj("Machine")->setPosition({0, 3, 0});
  seconds(0.5);
  ASSERT_LT(std::fabs(obj("Bin/Rock")->position().y), 0.05f) << "the rock rests on the ground";
  lowerOnto(0, 0);
  ASSERT_EQ(grab().heldCount(), 1u);
  SceneObject* rock = obj("Machine/Bucket/Grab/Rock");
  ASSERT_NE(rock, nullptr);
  EXPECT_TRUE(rock->getComponent<RigidBody>()->isKinematic());
  const Vec3 centre = rock->transformPoint({0, 0.45f, 0});
  EXPECT_LT((centre - obj("Machine/Bucket/Grab")->position()).length(), 1e-3f);
  EXPECT_GT(rock->position().y, 1.5f) << "lifted with the machine";

  // Tipped past the release pose it drops, dynamic again, back in its old place.
  bucketPose(0.6f);
  seconds(1.5);
  EXPECT_EQ(grab().heldCount(), 0u);
  rock = obj("Bin/Rock");
  ASSERT_NE(rock, nullptr);
  EXPECT_FALSE(rock->getComponent<RigidBody>()->isKinematic());
  // Tipped with the bucket, it lies on an edge: its middle is under the box's half-diagonal.
  EXPECT_LT(rock->transformPoint({0, 0.45f, 0}).y, 0.65f) << "it fell to the ground";
  EXPECT_TRUE(rock->getComponent<RigidBody>()->isResting());
}

TEST_F(BucketGrabTest, ATippedBucketOrAnotherTagPicksNothing) {
  bucketPose(0.35f);
  lowerOnto(0, 0);
  EXPECT_EQ(grab().heldCount(), 0u) << "the bucket is not open";
  bucketPose(0);
  lowerOnto(20, 0);
  EXPECT_EQ(grab().heldCount(), 0u) << "the stone has no \"Rocks\" tag";
  EXPECT_NE(obj("Stone"), nullptr);
}

}  // namespace
}  // namespace gw::test

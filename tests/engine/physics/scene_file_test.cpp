/*
 * Loads scenes by name and from inline text, and checks that their colliders and bodies reach a
 * physics world whether it was there before the scene or came after it. Components are counted
 * through the world, so the counts show what it has taken in, not what the scene holds. The rest
 * concerns refusal: a bad shape value must fail the load with a message that leads back to the
 * field, and must leave the earlier scene and its colliders in place.
 */
#include "engine/core/scene_loader.h"
#include "physics_fixture.h"

namespace gw::test {
namespace {

TEST_F(PhysicsTest, CollidersAndBodiesLoadFromASceneAndWork) {
  ASSERT_TRUE(engine.loadNow("Good")) << engine.lastLoadError();
  EXPECT_EQ(world.colliderCount(), 2u);
  EXPECT_EQ(world.bodyCount(), 1u);
  frames(40);
  auto* car = engine.findPath("Car")->getComponent<RigidBody>();
  EXPECT_NEAR(car->velocity().x, 8.0f, 1e-4f);
  EXPECT_GT(car->object().position().x, 0.0f);
}

TEST_F(PhysicsTest, WorldInstalledAfterTheSceneFindsWhatIsLive) {
  Engine other;
  other.setContentRoot(engine.contentRoot());
  ASSERT_TRUE(other.loadNow("Good"));
  other.findPath("CheckPoint")->getComponent<BoxCollider>()->setEnabled(false);
  PhysicsWorld late(other);
  // No step has run yet, so the world took these in as it was built. The collider switched off
  // just before is left out, which makes 1 here and 2 once it is enabled again.
  EXPECT_EQ(late.colliderCount(), 1u);
  EXPECT_EQ(late.bodyCount(), 1u);
  other.findPath("CheckPoint")->getComponent<BoxCollider>()->setEnabled(true);
  EXPECT_EQ(late.colliderCount(), 2u);
  // Handed over as a plain frame system, a world finds the live ones at its first step.
  PhysicsWorld plain;
  other.setPhysicsSystem(&plain);
  other.step(1.0 / 60);
  EXPECT_EQ(plain.colliderCount(), 2u);
  // Installing the second world also makes the first one let go of its colliders.
  EXPECT_EQ(late.colliderCount(), 0u);
}

TEST_F(PhysicsTest, BadShapeValuesAreLoadErrorsNamingFileObjectAndField) {
  struct Case {
    const char* component;
    const char* field;
  };
  const Case cases[] = {
      {R"({ "type": "BoxCollider", "size": [1, -2, 1] })", "BoxCollider.size"},
      {R"({ "type": "MeshCollider", "size": [-1, 1, 1] })", "MeshCollider.size"},
      {R"({ "type": "SphereCollider", "radius": -0.5 })", "SphereCollider.radius"},
      {R"({ "type": "RigidBody", "mass": 0 })", "RigidBody.mass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    std::string text = std::string(R"({ "objects": [ { "id": "crate", "name": "Crate",
        "components": [ )") +
                       c.component + " ] } ] }";
    SceneLoader loader(engine);
    try {
      loader.loadText(text, "scenes/Inline.json");
      // Reached only if nothing was thrown; without it a bad value that loads quietly would pass.
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("scenes/Inline.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find("'crate'"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
    }
  }
  // From a file: the scene does not load and the previous one stays.
  ASSERT_TRUE(engine.loadNow("Good"));
  EXPECT_FALSE(engine.loadNow("BadSizes"));
  EXPECT_NE(engine.lastLoadError().find("BadSizes.json"), std::string::npos);
  EXPECT_NE(engine.lastLoadError().find("'crate'"), std::string::npos);
  EXPECT_NE(engine.lastLoadError().find("BoxCollider.size"), std::string::npos);
  EXPECT_EQ(engine.sceneName(), "Good");
  EXPECT_EQ(world.colliderCount(), 2u);
}

}  // namespace
}  // namespace gw::test

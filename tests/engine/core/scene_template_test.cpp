// A scene loaded again from the same bytes is copied from the build the engine kept: the copy
// equals a build from the text in every field, and play on one copy never reaches the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core_fixture.h"
#include "engine/core/scene_loader.h"
#include "engine/core/reflection.h"
#include "scene_compare.h"

namespace gw::test {
namespace {

class SceneCopies : public CoreTest {
 protected:
  std::vector<std::shared_ptr<SceneObject>> staged(const std::string& scene) {
    return SceneLoader(engine).loadFile(engine.contentRoot() / "scenes" / (scene + ".json"));
  }
  // What the text builds, nothing kept from earlier loads or for later ones.
  std::vector<std::shared_ptr<SceneObject>> built(const std::string& scene) {
    return SceneLoader(engine).loadText(sceneText(engine, scene), scene);
  }
};

TEST_F(SceneCopies, RepeatedLoadsAreCopiesEqualToABuild) {
  for (const char* scene : {"Prefabbed", "Lifecycle", "FrameOrder"}) {
    auto first = built(scene);
    staged(scene);
    auto second = staged(scene);  // the same bytes again: built, kept, and copied
    EXPECT_TRUE(engine.keepsSceneTemplate()) << scene;
    auto third = staged(scene);  // copied
    expectSameScene(second, first, scene);
    expectSameScene(third, first, scene);
    // The handles of a copy lead into that copy.
    if (std::string(scene) == "Prefabbed") {
      ASSERT_EQ(third[4]->name(), "User");
      auto* user = third[4]->getComponent<Recorder>();
      EXPECT_EQ(user->other.get(), third[3].get());
      EXPECT_EQ(user->list[0].get(), third[0].get());
    }
  }
}

TEST_F(SceneCopies, PlayOnACopyNeverReachesTheNext) {
  load("Prefabbed");
  load("Prefabbed");
  load("Prefabbed");  // a copy, attached and started
  ASSERT_TRUE(engine.keepsSceneTemplate());
  SceneObject* crate = engine.findPath("CrateA");
  crate->setLocalPosition({40, 0, 0});
  crate->setActive(false);
  auto& user = at<Recorder>("User");
  user.label = "played";
  user.list.clear();
  engine.findPath("CrateB/Lid")->getComponent<Recorder>()->other = crate->ref();
  engine.findPath("CrateB")->destroy();
  frames(3);
  auto copy = staged("Prefabbed");
  expectSameScene(copy, built("Prefabbed"), "Prefabbed");
}

// The running scene goes before a kept build is copied; its last steps may load another scene,
// which drops what the engine kept while the copy is still to be made from it.
class LoadsOnDestroy : public Component {
 public:
  static void describe(TypeBuilder&) {}
  void onDestroy() override {
    // Once: the load it starts tears down what is still standing, this object too.
    if (std::exchange(loading_, true)) return;
    engine().loadNow("Small");
  }

 private:
  bool loading_ = false;
};
GW_COMPONENT(LoadsOnDestroy);

TEST_F(SceneCopies, TheRunningScenesLastStepsMayLoadAnotherScene) {
  load("Lifecycle");
  load("Lifecycle");
  ASSERT_TRUE(engine.keepsSceneTemplate());
  engine.createObject("Leaving")->addComponent<LoadsOnDestroy>();
  journal().clear();
  load("Lifecycle");  // a copy: the running scene, "Leaving" with it, is destroyed first
  EXPECT_EQ(engine.sceneName(), "Lifecycle");
  EXPECT_FALSE(engine.keepsSceneTemplate());  // the load of another scene dropped it
  ASSERT_NE(engine.findPath("A"), nullptr);
  EXPECT_NE(engine.findPath("S"), nullptr);
  EXPECT_EQ(engine.findPath("Leaving"), nullptr);
  // The old scene's last steps come before the copy's first ones.
  const auto& j = journal();
  const auto destroyed = std::find(j.begin(), j.end(), "a.destroy");
  const auto created = std::find(j.begin(), j.end(), "a.create");
  ASSERT_NE(destroyed, j.end());
  ASSERT_NE(created, j.end());
  EXPECT_LT(destroyed, created);
}

}  // namespace
}  // namespace gw::test

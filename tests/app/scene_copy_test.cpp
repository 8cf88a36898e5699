// The game's own scenes loaded again from the same bytes: every copy equals a build from the
// text, and a level started from a copy plays as it did the first time.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/state_digest.h"
#include "engine/core/parsed_file_cache.h"
#include "engine/core/scene_loader.h"
#include "game_scene_test.h"
#include "scene_compare.h"

namespace gw::test {
namespace {

class GameSceneCopies : public GameSceneTest {
 protected:
  GameSceneCopies() : GameSceneTest("") {}
  std::vector<std::shared_ptr<SceneObject>> staged(const std::string& scene) {
    return SceneLoader(engine).loadFile(engine.contentRoot() / "scenes" / (scene + ".json"));
  }
};

TEST_F(GameSceneCopies, EveryShippedSceneCopiesAsItBuilds) {
  int scenes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine.contentRoot() / "scenes")) {
    if (entry.path().extension() != ".json" || entry.path().stem() == "build_list") continue;
    const std::string scene = entry.path().stem().string();
    engine.dropSceneTemplate();
    auto built = SceneLoader(engine).loadText(sceneText(engine, scene), scene);
    staged(scene);
    auto second = staged(scene);
    auto third = staged(scene);
    ASSERT_TRUE(engine.keepsSceneTemplate()) << scene;
    expectSameScene(second, built, scene);
    expectSameScene(third, built, scene);
    ++scenes;
  }
  EXPECT_GE(scenes, 5) << "the game's scenes were not found";
}

TEST_F(GameSceneCopies, ALevelStartedFromACopyPlaysAsTheFirstTime) {
  struct Level {
    int modeGlow, level;
    const char* scene;
  };
  for (const Level& l : {Level{0, 5, "_GamePlayMode1"}, Level{1, 2, "_GamePlayMode2"},
                         Level{3, 1, "_GamePlayMode4"}}) {
    std::vector<std::string> digests;
    for (int round = 0; round < 3; ++round) {  // built, built and kept, copied
      if (round == 0) {
        engine.dropSceneTemplate();
        parsed_files::clear();
      }
      Prefs fresh;  // each start sees the same store
      setPrefs(&fresh);
      selectLevel(l.modeGlow, l.level, 0);
      load(l.scene);
      frames(90, 1.0 / 60);
      Prefs none;
      digests.push_back(stateDigest(engine, none).hex);
      engine.clear();
      setPrefs(&store);
    }
    EXPECT_EQ(digests[1], digests[0]) << l.scene;
    EXPECT_EQ(digests[2], digests[0]) << l.scene;
  }
}

}  // namespace
}  // namespace gw::test

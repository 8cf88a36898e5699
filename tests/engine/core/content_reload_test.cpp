// Parsed prefabs and the latest scene are kept between loads, yet an edited scene or prefab
// file is what the next load sees, and a prefab broken on disk is refused, not served from memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core_fixture.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

class ContentReload : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    root = fs::temp_directory_path() / ("gw_content_reload_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes" / "prefabs");
    engine.setContentRoot(root);
  }
  void TearDown() override {
    CoreTest::TearDown();
    fs::remove_all(root);
  }
  void write(const fs::path& rel, const std::string& text) {
    std::ofstream(root / "scenes" / rel) << text;
  }
  static std::string prefab(const std::string& name) {
    return R"({"objects": [{"id": "r", "name": ")" + name + R"("}]})";
  }
  fs::path root;
};

TEST_F(ContentReload, EditedFilesAreSeenByTheNextLoad) {
  write("Site.json", R"({"objects": [{"id": "a", "prefab": "Crate"}, {"id": "b", "prefab": "Crate"}]})");
  write("prefabs/Crate.json", prefab("Alpha"));
  load("Site");
  EXPECT_NE(engine.findPath("Alpha"), nullptr);

  // Same length, so neither the size nor a coarse timestamp tells the files apart.
  write("prefabs/Crate.json", prefab("Bravo"));
  load("Site");
  EXPECT_EQ(engine.findPath("Alpha"), nullptr);
  EXPECT_NE(engine.findPath("Bravo"), nullptr);

  write("Site.json", R"({"objects": [{"id": "a", "prefab": "Crate", "name": "Solo"}]})");
  load("Site");
  EXPECT_NE(engine.findPath("Solo"), nullptr);
  EXPECT_EQ(engine.findPath("Bravo"), nullptr);

  write("prefabs/Crate.json", R"({"objects": [{"id": "r", "name": "Bravo"})");
  std::string error = loadError("Site");
  EXPECT_NE(error.find("prefabs/Crate.json"), std::string::npos) << error;
  EXPECT_NE(engine.findPath("Solo"), nullptr) << "the running scene stays";

  write("prefabs/Crate.json", prefab("Delta"));
  write("Site.json", R"({"objects": [{"id": "a", "prefab": "Crate"}]})");
  load("Site");
  EXPECT_NE(engine.findPath("Delta"), nullptr);
}

TEST_F(ContentReload, ASceneKeptBetweenLoadsIsReadAgainWhenItsTextChanges) {
  auto scene = [](const char* name) {
    return std::string(R"({"objects": [{"id": "a", "name": ")") + name + R"("}]})";
  };
  write("Yard.json", scene("North"));
  write("Dock.json", scene("Quay1"));
  load("Yard");
  load("Yard");  // the same text: served from memory
  EXPECT_NE(engine.findPath("North"), nullptr);
  write("Yard.json", scene("South"));  // same length
  load("Yard");
  EXPECT_NE(engine.findPath("South"), nullptr);
  load("Dock");  // another scene takes the kept place
  write("Yard.json", R"({"objects": [{"id": "a", "name": "Broken"})");
  std::string error = loadError("Yard");
  EXPECT_NE(error.find("Yard.json"), std::string::npos) << error;
  EXPECT_NE(engine.findPath("Quay1"), nullptr) << "the running scene stays";
  write("Dock.json", scene("Quay2"));
  load("Dock");
  EXPECT_NE(engine.findPath("Quay2"), nullptr);
}

// The build a repeated load copies is only used while the scene and every prefab it placed hold
// the bytes it was built from; a load that fails keeps none.
TEST_F(ContentReload, AKeptBuildIsCopiedOnlyWhileEveryFileIsUnchanged) {
  write("Site.json", R"({"objects": [{"id": "a", "prefab": "Crate"}]})");
  write("prefabs/Crate.json", prefab("Alpha"));
  auto loadTimes = [&](int n) {
    for (int i = 0; i < n; ++i) load("Site");
  };
  loadTimes(3);
  ASSERT_TRUE(engine.keepsSceneTemplate());
  EXPECT_NE(engine.findPath("Alpha"), nullptr);

  write("prefabs/Crate.json", prefab("Bravo"));  // same length
  loadTimes(3);
  EXPECT_NE(engine.findPath("Bravo"), nullptr);
  EXPECT_EQ(engine.findPath("Alpha"), nullptr);

  write("Site.json", R"({"objects": [{"id": "b", "prefab": "Crate"}]})");  // same length
  load("Site");
  EXPECT_EQ(engine.findPath("Bravo")->fileId(), "b");

  loadTimes(2);
  ASSERT_TRUE(engine.keepsSceneTemplate());
  fs::remove(root / "scenes" / "prefabs" / "Crate.json");
  std::string error = loadError("Site");
  EXPECT_NE(error.find("prefab 'Crate' not found"), std::string::npos) << error;
  EXPECT_FALSE(engine.keepsSceneTemplate());

  write("prefabs/Crate.json", R"({"objects": [{"id": "r", "name": "Bravo"}, {"id": "s"}]})");
  error = loadError("Site");
  EXPECT_NE(error.find("exactly one root object"), std::string::npos) << error;
  EXPECT_FALSE(engine.keepsSceneTemplate()) << "a failed build is never kept";

  write("prefabs/Crate.json", prefab("Delta"));
  loadTimes(3);
  EXPECT_NE(engine.findPath("Delta"), nullptr);
  ASSERT_TRUE(engine.keepsSceneTemplate());
  write("Site.json", R"({"objects": [{"id": "b", "prefab": "Crate"})");
  error = loadError("Site");
  EXPECT_NE(error.find("Site.json"), std::string::npos) << error;
  EXPECT_NE(engine.findPath("Delta"), nullptr) << "the running scene stays";
}

// A prefab placed again is copied from its first placement's build only while its file and those
// of the prefabs placed inside it hold the bytes that build came from.
TEST_F(ContentReload, APrefabPlacedInsideAnotherIsReadAgainWhenItChanges) {
  write("Site.json", R"({"objects": [{"id": "a", "prefab": "Box"}, {"id": "b", "prefab": "Box"}]})");
  write("prefabs/Box.json", R"({"objects": [{"id": "box", "children": [{"id": "l", "prefab": "Lid"}]}]})");
  write("prefabs/Lid.json", prefab("Alpha"));
  auto lids = [&](const char* name) {
    EXPECT_NE(engine.findPath(std::string("a/") + name), nullptr) << name;
    EXPECT_NE(engine.findPath(std::string("b/") + name), nullptr) << name;
  };
  load("Site");
  load("Site");
  ASSERT_TRUE(engine.keepsPrefabBuild("Box"));
  lids("Alpha");

  write("prefabs/Lid.json", prefab("Bravo"));  // same length
  write("Dock.json", R"({"objects": [{"id": "d", "prefab": "Box"}]})");
  load("Dock");  // another scene, so the first is not served whole from memory
  EXPECT_NE(engine.findPath("d/Bravo"), nullptr);
  load("Site");
  lids("Bravo");

  load("Site");  // kept whole, with the prefabs it placed
  fs::remove(root / "scenes" / "prefabs" / "Lid.json");
  std::string error = loadError("Site");
  EXPECT_NE(error.find("prefab 'Lid' not found"), std::string::npos) << error;
  lids("Bravo");  // the running scene stays

  write("prefabs/Lid.json", R"({"objects": [{"id": "r", "name": "Delta", "active": 1}]})");
  error = loadError("Site");
  EXPECT_NE(error.find("Lid.json: object 'a/l': \"active\" must be true or false"),
            std::string::npos)
      << error;
  EXPECT_FALSE(engine.keepsPrefabBuild("Box")) << "a failed build is never kept";
  write("prefabs/Lid.json", prefab("Delta"));
  load("Site");
  lids("Delta");
}

}  // namespace
}  // namespace gw::test

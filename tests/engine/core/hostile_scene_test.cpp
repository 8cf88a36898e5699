// Damaged and hostile scene files end in an error naming the file and the place, quickly and
// in little memory, and load nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core_fixture.h"
#include "engine/core/scene_limits.h"
#include "engine/core/scene_loader.h"

namespace gw::test {
namespace {

namespace fs = std::filesystem;

// Each level opens an object and its children array, and the second loop closes them all, so
// nestedObjects(2) gives {"objects": [{"id": "o0", "children": [{"id": "o1", "children": []}]}]}.
// A level therefore costs two levels of JSON nesting. With the object limit of 64, a depth of 66
// makes 134 JSON levels, below the reader's 200, so the object limit answers; a depth of 5000 runs
// into the reader's limit first.
std::string nestedObjects(int depth) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) s += R"({"id": "o)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s + "]}";
}

// Puts the nested arrays where the component expects a string. Five containers surround them, so a
// depth of 150 makes 155 levels: the reader accepts the text and the field's type check refuses
// it. A depth of 50000 ends in the reader.
std::string nestedValue(int depth) {
  return R"({"objects": [{"id": "x", "components": [{"type": "Recorder", "label": )" +
         std::string(depth, '[') + std::string(depth, ']') + "}]}]}";
}

class HostileScenes : public CoreTest {};

TEST_F(HostileScenes, BadTextEndsInAnErrorWithFileAndPlace) {
  struct Case {
    std::string text;
    std::vector<std::string> expect;
  } cases[] = {
      {R"({"objects": [{"id": "x",
           "position": [0, 1e400, 0]}]})",
       {"bad.json", "line 2", "number overflow"}},
      {R"({"objects": [{"id": "x", "position": [0, 1e300, 0]}]})",
       {"object 'x': field 'position'", "out of range for a float"}},
      {R"({"objects": [{"id": "x", "components": [{"type": "Recorder", "speed": -1e39}]}]})",
       {"field 'Recorder.speed'", "out of range for a float"}},
      {R"({"objects": [{"id": "x", "components": [{"type": "Recorder", "count": 4294967297}]}]})",
       {"field 'Recorder.count'", "integer out of range"}},
      {R"({"objects": [{"id": "x", "components": [{"type": "Recorder",
           "count": 18446744073709551615}]}]})",
       {"field 'Recorder.count'", "integer out of range"}},
      {nestedObjects(5000), {"bad.json", "values nested deeper than 200"}},
      {nestedObjects(scene_limits::kMaxObjectDepth + 2), {"objects nested deeper than 64"}},
      {nestedValue(50000), {"bad.json", "values nested deeper than 200"}},
      // The value is quoted, cut short.
      {nestedValue(150), {"field 'Recorder.label'", "expected a string", "bytes)"}},
      {R"({"objects": [{"id": "x", "prefab": "/etc/passwd"}]})", {"object 'x'", "path separator"}},
      {R"({"objects": [{"id": "x", "prefab": "../../scenes/Small"}]})", {"path separator"}},
      {R"({"objects": [{"id": "x", "prefab": ".."}]})", {"holds '..'"}},
      {R"({"objects": [{"id": "x", "prefab": "Overflowing"}]})",
       {"prefabs/Overflowing.json", "number overflow"}},
  };
  // Every case gets a new loader but shares the engine, so the check after the loop covers what
  // any of the failed loads might have left behind.
  for (auto& c : cases) {
    SceneLoader loader(engine);
    try {
      loader.loadText(c.text, "bad.json");
      // Some of these texts are tens of thousands of characters long, so only the start is
      // printed.
      ADD_FAILURE() << "loaded: " << c.text.substr(0, 200);
    } catch (const SceneError& e) {
      std::string msg = e.what();
      // An error that quotes the input must stay short however long the input is.
      EXPECT_LT(msg.size(), 600u) << msg.substr(0, 600);
      for (auto& part : c.expect) EXPECT_NE(msg.find(part), std::string::npos) << msg;
    }
  }
  EXPECT_TRUE(engine.objects().empty());
}

TEST_F(HostileScenes, APrefabBombStopsAtTheObjectLimit) {
  // Seven levels of prefabs, each placing ten of the next: ten million objects if expanded.
  std::string error = loadError("PrefabBomb");
  EXPECT_NE(error.find("more than 50000 objects"), std::string::npos) << error;
  // The message has to name a prefab file, as the scene's own text is small and the growth comes
  // from what it places.
  EXPECT_NE(error.find("prefabs/Bomb"), std::string::npos) << error;
  EXPECT_TRUE(engine.objects().empty());
}

// A scene is loaded first so that each refusal can be checked against a running one.
// "Small/../Small" would lead back to an existing scene if it were resolved as a path; it is
// refused because of its form.
TEST_F(HostileScenes, SceneNamesAreNamesUnderTheContentRoot) {
  load("Small");
  for (const char* name : {"/etc/passwd", "../fixtures/scenes/Small", "prefabs/Crate", "..",
                           "Small/../Small", "", "a\\b"}) {
    std::string error = loadError(name);
    EXPECT_NE(error.find("bad scene name"), std::string::npos) << name << ": " << error;
  }
  EXPECT_EQ(engine.sceneName(), "Small") << "the running scene stays";
}

TEST_F(HostileScenes, AnOversizedFileIsRefusedBeforeItIsParsed) {
  fs::path root = fs::temp_directory_path() / "gw_hostile_scenes";
  fs::create_directories(root / "scenes");
  {
    // The inner block closes the stream, which writes out its buffer before the engine opens the
    // file. The name alone fills the limit, so the JSON around it takes the file just past it; the
    // text is otherwise well formed, leaving size as the reason for the error.
    std::ofstream out(root / "scenes" / "Big.json");
    out << R"({"objects": [{"id": "x", "name": ")"
        << std::string(scene_limits::kMaxFileBytes, 'a') << R"("}]})";
  }
  engine.setContentRoot(root);
  std::string error = loadError("Big");
  EXPECT_NE(error.find("Big.json"), std::string::npos) << error;
  EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
  // Reached even when a check above fails, because EXPECT carries on where ASSERT would return.
  fs::remove_all(root);
}

}  // namespace
}  // namespace gw::test

// A prefab placed again is copied from what its first placement built: the copy equals a build
// from the prefab's text in every field, its handles lead into its own placement, and it
// reports what a build reports.
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/scene_loader.h"
#include "scene_compare.h"

namespace gw::test {
namespace {

// Each build uses a new loader on the same engine, so prefab builds kept by the engine are what
// carries over from one call to the next.
class PrefabCopies : public CoreTest {
 protected:
  std::vector<std::shared_ptr<SceneObject>> built(const std::string& text, const std::string& name) {
    return SceneLoader(engine).loadText(text, name);
  }
  // Returns an empty string when the text loads, which no expected message can be found in.
  std::string errorOf(const std::string& text) {
    try {
      built(text, "Broken");
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(PrefabCopies, CopiesEqualAPlainBuild) {
  for (const std::string scene : {"PrefabNest", "Prefabbed"}) {
    const std::string text = sceneText(engine, scene);
    // With keeping off, every placement is built from the prefab's text, which gives the reference
    // scene for both comparisons.
    engine.keepPrefabBuilds(false);
    auto plain = built(text, scene);
    engine.keepPrefabBuilds(true);
    auto first = built(text, scene);  // later placements copy the first
    // Without a kept build the scenes below would all be plain builds, and comparing them would
    // prove nothing about copies.
    ASSERT_TRUE(engine.keepsPrefabBuild(scene == "Prefabbed" ? "Crate" : "Shed")) << scene;
    auto again = built(text, scene);  // every placement a copy
    expectSameScene(first, plain, scene);
    expectSameScene(again, plain, scene);
  }
}

TEST_F(PrefabCopies, ACopyReportsWhatABuildReports) {
  // Each placement ends in a comma, so another object must follow the list.
  auto placements = [](int n, const std::string& prefix) {
    std::string s;
    for (int i = 0; i < n; ++i) s += R"({"id": ")" + prefix + std::to_string(i) + R"(", "prefab": "Shed"},)";
    return s;
  };
  // Wraps the inner text in the given number of parents. With 63 of them the placed prefab sits on
  // level 64, the last one allowed, and its own children go past the limit.
  auto nested = [](int depth, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"id": "n)" + std::to_string(i) + R"(", "children": [)";
    s += inner;
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
  };
  // The Shed prefab refers to this id outside itself, so the cases that are not about the missing
  // reference have to supply it.
  const std::string user = R"({"id": "user"})";
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"a placement's id taken", R"({"objects": [)" + user + R"(, {"id": "s1", "prefab": "Shed"}, {"id": "s1", "prefab": "Shed"}]})",
       "Shed.json: object 's1': duplicate id"},
      {"a reference out of the prefab to nothing", R"({"objects": [{"id": "s1", "prefab": "Shed"}, {"id": "s2", "prefab": "Shed"}]})",
       "reference to a missing id 'user'"},
      {"too many objects", R"({"objects": [)" + user + "," + placements(8334, "x") + R"({"id": "end"}]})",
       "more than 50000 objects"},
      {"nested too deep", R"({"objects": [)" + user + R"(, {"id": "s0", "prefab": "Shed"}, )" +
                              nested(63, R"({"id": "deep", "prefab": "Shed"})") + "]}",
       "nested deeper than 64 levels"},
  };
  ASSERT_NO_THROW(built(sceneText(engine, "PrefabNest"), "PrefabNest"));  // the builds kept
  for (const auto& c : cases) {
    engine.keepPrefabBuilds(false);
    const std::string plain = errorOf(c.text);
    engine.keepPrefabBuilds(true);
    // Places the prefabs once after keeping is switched on, so that even the first Shed in the
    // case's text is a copy.
    built(sceneText(engine, "PrefabNest"), "PrefabNest");
    ASSERT_TRUE(engine.keepsPrefabBuild("Shed"));
    // Compares the whole message, so the copy must name the same file, object and reason as the
    // build.
    EXPECT_EQ(errorOf(c.text), plain) << c.what;
    // Two loads that both succeeded would give equal empty strings; this makes sure the intended
    // error occurred.
    EXPECT_NE(plain.find(c.expected), std::string::npos) << c.what << ": " << plain;
  }
}

}  // namespace
}  // namespace gw::test

/*
 * Loads scenes by name through the engine, or from text through a SceneLoader, and checks the
 * objects, handles and errors that come out. Objects are looked up by path, and the handles in
 * their Recorder components are compared with those pointers, so a reference must lead to the very
 * object in the scene and not to an equal one. The later tests use the same Recorder types to
 * check reading, invoking and field names through reflection.
 */
#include <filesystem>

#include "core_fixture.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"

namespace gw::test {
namespace {

class SceneFiles : public CoreTest {};

TEST_F(SceneFiles, PrefabsWithOverridesAndScopedReferences) {
  ASSERT_TRUE(engine.loadNow("Prefabbed")) << engine.lastLoadError();
  auto* a = engine.findPath("CrateA");
  auto* b = engine.findPath("CrateB");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->tag(), "Rocks");
  EXPECT_EQ(b->tag(), "Walls");
  EXPECT_NEAR(a->findPath("Lid")->position().x, 5, 1e-5);
  // Inside each instance, references stay within that instance.
  auto* ra = a->getComponent<Recorder>();
  EXPECT_EQ(ra->other.get(), a->findPath("Lid"));
  EXPECT_EQ(a->findPath("Lid")->getComponent<Recorder>()->other.get(), a);
  // The path lookup also reaches inactive objects: the override switches this lid off, yet
  // findPath returns it.
  auto* lidB = b->findPath("Lid");
  EXPECT_FALSE(lidB->activeSelf());
  EXPECT_EQ(lidB->getComponent<Recorder>()->label, "lid2");
  EXPECT_EQ(lidB->getComponent<Recorder>()->count, 7);
  // An overridden list replaces the prefab's, also when it is longer.
  const auto& over = lidB->getComponent<Recorder>()->list;
  // The size must be asserted before the entries are indexed; the same goes for the user's list
  // below.
  ASSERT_EQ(over.size(), 3u);
  EXPECT_EQ(over[0].get(), a);
  EXPECT_EQ(over[1].get(), a->findPath("Lid"));
  EXPECT_EQ(over[2].get(), engine.findPath("User"));
  // From outside, "instance/inner".
  auto* user = engine.findPath("User")->getComponent<Recorder>();
  EXPECT_EQ(user->other.get(), lidB);
  ASSERT_EQ(user->list.size(), 3u);
  EXPECT_EQ(user->list[0].get(), a);
  // An empty entry keeps its place in the list, so the size is still 3 and the lid stays at index
  // 2.
  EXPECT_FALSE(user->list[1]);
  EXPECT_EQ(user->list[2].get(), a->findPath("Lid"));
  EXPECT_NEAR(user->pose.position.y, 1, 1e-5);
  // The file id joins two ids with a slash. It is separate from the path of names, which is
  // CrateA/Lid for the same object.
  EXPECT_EQ(a->findPath("Lid")->fileId(), "c1/lid");
  // "/user" from inside the prefab names the scene's object.
  EXPECT_EQ(a->findPath("Lid")->getComponent<Recorder>()->list.at(0).get(), &user->object());
}

// Each row pairs a broken text with a part of the message it must give. The index in a list error
// counts from 0: in the list row, entry 0 is a valid reference to x itself and the number 3 is
// entry 1. An override for an unknown inner object is reported under the joined id, x/nope.
TEST_F(SceneFiles, EveryErrorNamesFileObjectAndFieldAndLoadsNothing) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"objects": [ {"id": "x", "components": [ {"type": "Nope"} ]} ]})",
       "object 'x': unknown component 'Nope'"},
      {R"({"objects": [ {"id": "x", "components": [ {"type": "Recorder", "cnt": 1} ]} ]})",
       "object 'x': field 'Recorder.cnt': unknown field"},
      {R"({"objects": [ {"id": "x", "components": [ {"type": "Recorder", "count": "3"} ]} ]})",
       "object 'x': field 'Recorder.count': expected an integer"},
      {R"({"objects": [ {"id": "x", "components": [ {"type": "Recorder", "other": {"ref": "y"}} ]} ]})",
       "object 'x': field 'Recorder.other': reference to a missing id 'y'"},
      {R"({"objects": [ {"id": "x", "components": [ {"type": "Recorder", "list": [{"ref": "x"}, 3]} ]} ]})",
       "field 'Recorder.list': [1]: expected a reference"},
      {R"({"objects": [ {"id": "x"}, {"id": "x"} ]})", "object 'x': duplicate id"},
      {R"({"objects": [ {"name": "x"} ]})", "needs a non-empty string \"id\""},
      {R"({"objects": [ {"id": "x", "colour": 1} ]})", "object 'x': unknown key 'colour'"},
      {R"({"objects": [ {"id": "x", "position": [1, 2]} ]})", "object 'x': field 'position'"},
      {R"({"objects": [ {"id": "x", "prefab": "Missing"} ]})", "prefab 'Missing' not found"},
      {R"({"objects": [ {"id": "x", "prefab": "Crate", "set": {"nope": {"active": false}}} ]})",
       "object 'x/nope': the prefab 'Crate' has no object 'nope'"},
      {R"({"objects": [ {"id": "x" ]})", "malformed scene file"},
      {R"([1, 2])", "a scene file is an object"},
  };
  for (auto& c : cases) {
    // A new loader for each row, so nothing one failed load leaves in its loader can reach the
    // next.
    SceneLoader loader(engine);
    try {
      loader.loadText(c.text, "bad.json");
      // Reached only when the text loads without an exception, which is itself the failure. An
      // exception of another type than SceneError is not caught here and fails the test too.
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const SceneError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find("bad.json"), std::string::npos) << msg;
      EXPECT_NE(msg.find(c.expect), std::string::npos) << msg;
    }
  }
  // Checked once after all rows: none of the failed loads may have put an object into the engine,
  // not even the valid first object of the duplicate id row.
  EXPECT_TRUE(engine.objects().empty());
}

// loadNow reports a failure by returning false and leaving the reason in lastLoadError. The scene
// name and the objects of the earlier load must both survive it.
TEST_F(SceneFiles, AFailedLoadKeepsTheRunningScene) {
  ASSERT_TRUE(engine.loadNow("Small"));
  EXPECT_FALSE(engine.loadNow("DoesNotExist"));
  EXPECT_NE(engine.lastLoadError().find("cannot open scene file"), std::string::npos);
  EXPECT_EQ(engine.sceneName(), "Small");
  EXPECT_NE(engine.findPath("S"), nullptr);
}

TEST_F(SceneFiles, ReflectionReadsFieldsAndInvokesOperationsByName) {
  auto* o = engine.createObject("O");
  auto* r = o->addComponent<Recorder>();
  const TypeInfo& t = r->type();
  EXPECT_EQ(t.name, "Recorder");
  // The Value handed to an operation holds the type of its parameter: an int, a float and a
  // std::string here. The count starts at 0, so adding 5 reads back as 5.
  t.op("Add")->invoke(*r, Value{5});
  t.op("SetSpeed")->invoke(*r, Value{2.5f});
  t.op("SetLabel")->invoke(*r, Value{std::string("z")});
  EXPECT_EQ(valueToText(t.field("count")->read(*r)), "5");
  EXPECT_EQ(valueToText(t.field("speed")->read(*r)), "2.5");
  EXPECT_EQ(valueToText(t.field("label")->read(*r)), "z");
  EXPECT_EQ(t.op("Add")->arg, ArgKind::Int);
  // Component has a virtual onFrame too, so the flag must tell whether a type overrides it, not
  // whether it can be called.
  EXPECT_FALSE(registry::find("Recorder")->hasFrameHook);
  EXPECT_TRUE(registry::find("FrameRecorder")->hasFrameHook);
  // Inherited fields and operations come along.
  EXPECT_NE(registry::find("FrameRecorder")->op("Tick"), nullptr);
}

TEST_F(SceneFiles, HandleFieldsKnowTheirOwnNames) {
  // Named from the start, before any scene data fills them, and by the class that registers them.
  auto* fresh = engine.createObject("Fresh")->addComponent<FrameRecorder>();
  // The field is declared in Recorder, but the name carries the type that was registered, because
  // FrameRecorder passes its own builder to Recorder::describe.
  EXPECT_EQ(fresh->other.name(), "FrameRecorder.other");
  EXPECT_EQ(fresh->list.name(), "FrameRecorder.list");

  ASSERT_TRUE(engine.loadNow("Prefabbed")) << engine.lastLoadError();
  auto* user = engine.findPath("User")->getComponent<Recorder>();
  EXPECT_EQ(user->other.name(), "Recorder.other") << "loading a target keeps the name";
  ASSERT_EQ(user->list.size(), 3u);
  for (const auto& entry : user->list) EXPECT_EQ(entry.name(), "Recorder.list");

  // The name stays with the field when it gets a new target, and travels with copies.
  SceneObject* crate = engine.findPath("CrateA");
  // Assignment takes over the target only. The handle from ref() has no name, and copying that
  // emptiness would lose the field's own name.
  user->other = crate->ref();
  EXPECT_EQ(user->other.get(), crate);
  EXPECT_EQ(user->other.name(), "Recorder.other");
  ObjectRef copy = user->list[2];
  EXPECT_EQ(copy.name(), "Recorder.list");
  // The new list is built from a nameless handle, so the field has to pass its name on to the
  // entries it receives.
  user->list = ObjectRefs{crate->ref()};
  EXPECT_EQ(user->list.name(), "Recorder.list");
  EXPECT_EQ(user->list[0].name(), "Recorder.list");
  EXPECT_TRUE(crate->ref().name().empty()) << "a handle that is no field has no name";
}

}  // namespace
}  // namespace gw::test

// A kept component lookup answers as a fresh lookup would, asking again only after the
// hierarchy changed.
#include "engine/core/kept_lookup.h"

#include <functional>

#include "core_fixture.h"

namespace gw::test {
namespace {

class KeptLookupTest : public CoreTest {
 protected:
  // The lookup the kept one stands for, counting how often it is really made.
  FrameRecorder* lookUp(const SceneObject& on) {
    return kept.get(on, [&] {
      ++lookups;
      return on.getComponentInChildren<FrameRecorder>();
    });
  }
  KeptLookup<FrameRecorder> kept;
  int lookups = 0;
};

TEST_F(KeptLookupTest, AsksOnceWhileNothingChanges) {
  auto* machine = engine.createObject("machine");
  auto* part = engine.createObject("part", machine);
  auto* r = part->addComponent<FrameRecorder>();
  frames(1);
  EXPECT_EQ(lookUp(*machine), r);
  // Moves, activation and frames leave the hierarchy as it is.
  machine->setPosition({1, 2, 3});
  part->setActive(false);
  part->setActive(true);
  frames(3);
  EXPECT_EQ(lookUp(*machine), r);
  EXPECT_EQ(lookups, 1);
}

TEST_F(KeptLookupTest, SeesEveryChangeOfTheHierarchyAtOnce) {
  struct Case {
    const char* what;
    // Changes the scene after the first lookup; returns what a fresh lookup now finds.
    std::function<FrameRecorder*(SceneObject& machine, SceneObject& part, FrameRecorder& found)>
        change;
  };
  const std::vector<Case> cases = {
      {"a component added before it, on the object itself",
       [](SceneObject& machine, SceneObject&, FrameRecorder&) {
         return machine.addComponent<FrameRecorder>();
       }},
      {"the one found destroyed",
       [](SceneObject&, SceneObject&, FrameRecorder& found) -> FrameRecorder* {
         found.destroyComponent();
         return nullptr;
       }},
      {"the part carrying it destroyed",
       [](SceneObject&, SceneObject& part, FrameRecorder&) -> FrameRecorder* {
         part.destroy();
         return nullptr;
       }},
      {"the part moved to another parent",
       [](SceneObject&, SceneObject& part, FrameRecorder&) -> FrameRecorder* {
         part.setParent(nullptr);
         return nullptr;
       }},
      {"another part with one moved in",
       [this](SceneObject& machine, SceneObject& part, FrameRecorder&) {
         part.setParent(nullptr);
         auto* other = engine.createObject("other");
         auto* r = other->addComponent<FrameRecorder>();
         other->setParent(&machine);
         return r;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.clear();
    kept = {};
    auto* machine = engine.createObject("machine");
    auto* part = engine.createObject("part", machine);
    auto* r = part->addComponent<FrameRecorder>();
    ASSERT_EQ(lookUp(*machine), r);
    FrameRecorder* now = c.change(*machine, *part, *r);
    EXPECT_EQ(lookUp(*machine), now);
    frames(1);  // the destroyed ones are freed
    EXPECT_EQ(lookUp(*machine), now);
  }
}

TEST_F(KeptLookupTest, ALookupOnAnotherObjectIsMadeThere) {
  auto* a = engine.createObject("a");
  auto* b = engine.createObject("b");
  auto* onB = b->addComponent<FrameRecorder>();
  EXPECT_EQ(lookUp(*a), nullptr);
  EXPECT_EQ(lookUp(*b), onB);
  EXPECT_EQ(lookUp(*a), nullptr);
  EXPECT_EQ(lookups, 3);
}

}  // namespace
}  // namespace gw::test

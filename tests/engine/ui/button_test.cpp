/*
 * Drives buttons through pointerDown, pointerUp and click, and reads what their bindings did from
 * the counters of the scene's Counter component. Hits, downs and ups stop when the button is
 * locked, while taps still get through as long as the object is live and the component enabled.
 * The last tests cover bindings that cannot be resolved or read, which must fail the scene load
 * with a message that locates the fault.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_loader.h"
#include "engine/ui/ui_binding.h"
#include "ui_fixture.h"

namespace gw::test {
namespace {

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    load("Buttons");
  }
  Counter& counter() { return at<Counter>("Counter"); }
  Button& play() { return at<Button>("Canvas/Play"); }
  void pressFully(Button& b) {
    b.pointerDown();
    b.pointerUp();
    b.click();
  }
};

TEST_F(ButtonTest, SceneBindingsReachTheirOperations) {
  Button& b = play();
  b.pointerDown();
  EXPECT_TRUE(b.pressed());
  b.pointerUp();
  EXPECT_FALSE(b.pressed());
  b.click();
  Counter& c = counter();
  EXPECT_EQ(c.downs, 1);
  EXPECT_EQ(c.ups, 1);
  EXPECT_EQ(c.hits, 1);
  EXPECT_EQ(c.taps, 1);
}

// What a full press reaches for each state of the button.
TEST_F(ButtonTest, StatesDecideWhichBindingsRun) {
  // The flags describe the button's state and the numbers what one full press should add to each
  // counter. A locked button has both interactable and bindingsEnabled off, yet still counts one
  // tap.
  struct Case {
    const char* what;
    bool interactable, bindingsEnabled, live, componentEnabled;
    int hits, downs, ups, taps;
  };
  const Case cases[] = {
      {"normal", true, true, true, true, 1, 1, 1, 1},
      {"non-interactable", false, true, true, true, 0, 0, 0, 1},
      {"bindings off", true, false, true, true, 0, 0, 0, 1},
      {"locked", false, false, true, true, 0, 0, 0, 1},
      {"object not live", true, true, false, true, 0, 0, 0, 0},
      {"component disabled", true, true, true, false, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Counter& c = counter();
    // The rows share one loaded scene, so the counts of the previous row must be cleared.
    c.hits = c.downs = c.ups = c.taps = 0;
    Button& b = play();
    b.interactable = k.interactable;
    b.bindingsEnabled = k.bindingsEnabled;
    b.setEnabled(k.componentEnabled);
    // Switching off the canvas, Play's parent, makes the button not live without touching its own
    // flags.
    engine.findPath("Canvas")->setActive(k.live);
    pressFully(b);
    EXPECT_EQ(c.hits, k.hits);
    EXPECT_EQ(c.downs, k.downs);
    EXPECT_EQ(c.ups, k.ups);
    EXPECT_EQ(c.taps, k.taps);
    EXPECT_FALSE(b.pressed());
    engine.findPath("Canvas")->setActive(true);
    b.setEnabled(true);
  }
}

TEST_F(ButtonTest, LockedInSceneTapsOnlyUntilUnlocked) {
  Button& b = at<Button>("Canvas/Locked");
  EXPECT_TRUE(b.locked());
  b.click();
  EXPECT_EQ(counter().hits, 0);
  EXPECT_EQ(counter().taps, 1);
  b.unlock();
  b.click();
  EXPECT_EQ(counter().hits, 1);
  EXPECT_EQ(counter().taps, 2);
  b.lock();
  EXPECT_TRUE(b.locked());
  b.click();
  EXPECT_EQ(counter().hits, 1);
}

TEST_F(ButtonTest, LockingWhileHeldReleasesThePress) {
  Button& b = play();
  b.pointerDown();
  b.lock();
  EXPECT_FALSE(b.pressed());
  b.unlock();
  b.pointerDown();
  // Going inactive ends a press just as locking does, with no pointerUp sent.
  engine.findPath("Canvas")->setActive(false);
  EXPECT_FALSE(b.pressed());
}

TEST_F(ButtonTest, HandlerThatLocksMidClickLetsTheListFinish) {
  // A handler bound at run time that locks the button during its own click.
  Button& b = play();
  // Put first in the list so that the button is already locked when the scene's own Hit binding
  // has its turn.
  b.onClick.insert(b.onClick.begin(), bindOperation(b, "Lock"));
  b.click();
  EXPECT_TRUE(b.locked());
  EXPECT_EQ(counter().hits, 1);  // the list in flight still runs to its end
  // Binding an unknown operation at run time gives an invalid binding, where the same mistake in a
  // scene file is a load error.
  EXPECT_FALSE(bindOperation(b, "Explode").valid());
}

TEST_F(ButtonTest, TargetGoneIsANoOp) {
  engine.findPath("Counter")->destroy();
  engine.step(0.1);
  play().click();  // logged, not a crash
  SUCCEED();
}

TEST_F(UiTest, BindingToMissingOperationNamesFileObjectAndField) {
  std::string err = loadError("BadBinding");
  EXPECT_NE(err.find("BadBinding.json"), std::string::npos) << err;
  EXPECT_NE(err.find("'buy'"), std::string::npos) << err;
  EXPECT_NE(err.find("onClick"), std::string::npos) << err;
  EXPECT_NE(err.find("Purchase"), std::string::npos) << err;
}

TEST_F(ButtonTest, BadBindingValuesAreSceneErrors) {
  // A type name that is not a string used to escape the loader and end the game; an int
  // argument beyond 32 bits was cut silently.
  for (const char* binding : {R"({"target": {"ref": "c"}, "op": "Hit", "component": 5})",
                              R"({"target": {"ref": "c"}, "op": "Count", "arg": 4294967297})"}) {
    // The number 4294967297 is 2^32 + 1, so cutting it to 32 bits would leave a plausible 1.
    std::string text = R"({"objects": [{"id": "c", "components": [{"type": "Counter"}]},
        {"id": "b", "components": [{"type": "Button", "onClick": [)" +
                       std::string(binding) + "]}]}]}";
    try {
      SceneLoader(engine).loadText(text, "bad.json");
      // Reached only when the load succeeds. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "loaded: " << binding;
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find("object 'b': field 'Button.onClick'"),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace gw::test

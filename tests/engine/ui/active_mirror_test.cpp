/*
 * Checks that a mirror keeps its targets active just while its source is live, with one engine
 * step after each change to apply it.
 */
#include "engine/ui/active_mirror.h"

#include "ui_fixture.h"

namespace gw::test {
namespace {

TEST_F(UiTest, MirrorShowsTargetsExactlyWhileTheSourceIsLive) {
  auto* panel = engine.createObject("Panel");
  auto* holder = engine.createObject("Holder");
  auto* controls = engine.createObject("Controls", holder);
  controls->setActive(false);
  auto* m = holder->addComponent<ActiveMirror>();
  m->source = panel->ref();
  m->targets = {controls->ref(), ObjectRef()};  // an empty entry is skipped
  engine.step(0.1);
  EXPECT_TRUE(controls->activeSelf());
  panel->setActive(false);
  engine.step(0.1);
  EXPECT_FALSE(controls->activeSelf());
  panel->destroy();  // a gone source hides them
  // Switched back on by hand, or the check below would pass on the previous state.
  controls->setActive(true);
  engine.step(0.1);
  EXPECT_FALSE(controls->activeSelf());
}

}  // namespace
}  // namespace gw::test

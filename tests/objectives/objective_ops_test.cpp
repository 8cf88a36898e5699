/*
 * Feeds the locking and animating helpers unusable targets and compares the log lines written
 * after a cursor, in call order.
 */
#include "objectives/objective_ops.h"

#include "objectives/work_level_managers.h"
#include "objectives_fixture.h"

namespace gw::test {
namespace {

// A skipped lock or animator names the manager's field it came through.
TEST_F(ObjectivesTest, SkippedLocksAndAnimatorsNameTheirField) {
  auto* m = engine.createObject("Manager")->addComponent<G_ManagerMode2Lev2>();
  m->ExcavatorBtns.push_back(engine.createObject("NotAButton")->ref());
  size_t cursor = log::lineCount();
  objective_ops::setLocked(m->ExcavatorBtns, 0, true);
  objective_ops::setLocked(m->ExcavatorBtns, 3, true);
  objective_ops::setAllLocked(m->ExcavatormoveBtns, true);  // empty: nothing to say
  objective_ops::setAnimator(m->sandfill, true);
  // A default reference came through no field, so its line begins with the plain word button.
  objective_ops::setLocked(ObjectRef(), true);
  const std::vector<std::string> expected = {
      "G_ManagerMode2Lev2.ExcavatorBtns: no button on NotAButton; skipped",
      "G_ManagerMode2Lev2.ExcavatorBtns: no entry 3 (list has 1)",
      "G_ManagerMode2Lev2.sandfill: no bar to animate; skipped",
      "button: no button to lock; skipped",
  };
  // Comparing whole lists also fails on an extra line, which proves the empty list stays silent.
  EXPECT_EQ(log::linesSince(cursor), expected);
}

}  // namespace
}  // namespace gw::test

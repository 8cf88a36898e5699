// The level hint (Manager) and the level-jump panel (DummyManager), on small fixture scenes.
#include <string>

#include "engine/core/reflection.h"
#include "engine/media/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "level/hint_manager.h"
#include "level/level_jump_panel.h"
#include "level_fixture.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {
namespace {

// Plays the Hints scene with a chosen mode and level. The helpers read the state back through
// object names.
class HintTest : public LevelTest {
 protected:
  void play(int modeGlow, int level) {
    store::ModeGlowNo.set(modeGlow);
    store::selectModeFlags(modeGlow);
    store::CurrentLevels.set(level);
    load("Hints");
    // One frame, so the hint's start work is done before anything is checked.
    seconds(1.0 / 60);
  }
  // Runs an operation the way the continue button's binding does: by its name.
  void run(const std::string& op) {
    // The operation is looked up in the type's registered list, so a missing registration fails
    // here. The ASSERT only leaves this helper, and the calling test carries on.
    Manager& m = *obj("Hint")->getComponent<Manager>();
    const OpInfo* info = typeOf<Manager>().op(op);
    ASSERT_NE(info, nullptr) << op;
    info->invoke(m, Value{});
  }
  bool interactable(const std::string& path) {
    return obj(path)->getComponent<Button>()->interactable;
  }
  // Which hint line of a mode (1..5) is shown, or -1.
  int shownHint(int mode) {
    int shown = -1;
    for (int j = 0; j < 5; ++j)
      if (obj("Mode" + std::to_string(mode) + "/m" + std::to_string(mode) + "l" +
              std::to_string(j))
              ->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two hint lines shown in mode " << mode;
        shown = j;
      }
    return shown;
  }
};

TEST_F(HintTest, StartShowsTheLevelsLineOfThePlayedModeAndLocksTheControls) {
  for (int glow = 0; glow < 5; ++glow) {
    SCOPED_TRACE("mode glow " + std::to_string(glow));
    play(glow, 2);
    // With glow 2, mode 3 must return 2 and the other four modes -1.
    for (int mode = 1; mode <= 5; ++mode) EXPECT_EQ(shownHint(mode), mode == glow + 1 ? 2 : -1);
    EXPECT_FALSE(interactable("Gas"));
    EXPECT_FALSE(interactable("Left"));
    EXPECT_FALSE(obj("GasImage")->getComponent<Image>()->enabled());
    EXPECT_FALSE(obj("Pedals")->getComponent<Animator>()->enabled());
    // Only the three middle modes hide the machine panel until continue.
    EXPECT_EQ(obj("MachinePanel")->activeSelf(), glow == 0 || glow == 4);
    EXPECT_FALSE(Manager::Check2ndLevelBool);
  }
}

// Each mode has its own continue operation, so the row names the one that belongs to modeGlow.
struct ContinueCase {
  int modeGlow;
  int level;
  const char* op;
  bool panelShown;
};

TEST_F(HintTest, ContinueHidesTheHintAndBringsBackTheControls) {
  // For modeGlow 1 to 3 the panel comes back at levels 1 and 4 and stays hidden at the other
  // levels listed. For modeGlow 4 it comes back at 1 and 3 but not at 4.
  const ContinueCase cases[] = {
      {1, 1, "Text2OFFFN", true},  {1, 4, "Text2OFFFN", true},  {1, 2, "Text2OFFFN", false},
      {2, 1, "Text3OFFFN", true},  {2, 3, "Text3OFFFN", false}, {3, 4, "Text4OFFFN", true},
      {3, 0, "Text4OFFFN", false}, {4, 3, "Text5OFFFN", true},  {4, 1, "Text5OFFFN", true},
      {4, 4, "Text5OFFFN", false},
  };
  for (const ContinueCase& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " at level " + std::to_string(c.level));
    play(c.modeGlow, c.level);
    obj("MachinePanel")->setActive(false);  // as the mode's level start leaves it
    run(c.op);
    EXPECT_EQ(shownHint(c.modeGlow + 1), -1);
    EXPECT_TRUE(interactable("Gas"));
    EXPECT_TRUE(interactable("Left"));
    EXPECT_TRUE(obj("GasImage")->getComponent<Image>()->enabled());
    EXPECT_TRUE(obj("Pedals")->activeSelf());
    EXPECT_FALSE(obj("Continue")->activeSelf());
    EXPECT_EQ(obj("MachinePanel")->activeSelf(), c.panelShown);
    // The flag is static and outlives a load, so the rows after modeGlow 1 also prove that it is
    // reset.
    EXPECT_EQ(static_cast<bool>(Manager::Check2ndLevelBool), c.modeGlow == 1);
  }
}

TEST_F(HintTest, ForkContinueLeavesTheMachinePanelAlone) {
  play(0, 1);
  // This mode starts with the panel shown, so it is hidden by hand to see whether continue touches
  // it.
  obj("MachinePanel")->setActive(false);
  run("TextOFFFN");
  EXPECT_EQ(shownHint(1), -1);
  EXPECT_FALSE(obj("MachinePanel")->activeSelf());
}

TEST_F(HintTest, LevelJumpShowsExactlyOneLevelAndClosesThePanel) {
  load("LevelJump");
  DummyManager& m = *obj("Jump")->getComponent<DummyManager>();
  // A middle level, then the first and the last of the fifteen. From the second jump on, the level
  // shown before must also be switched off.
  for (int k : {7, 0, 14}) {
    SCOPED_TRACE("Lev" + std::to_string(k) + "FN");
    // The previous jump closed the panel, so it is opened again for the final check to mean
    // something.
    obj("Panel")->setActive(true);
    typeOf<DummyManager>().op("Lev" + std::to_string(k) + "FN")->invoke(m, Value{});
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(obj("lev" + std::to_string(i))->activeSelf(), i == k) << i;
      EXPECT_EQ(obj("dummy" + std::to_string(i))->activeSelf(), i == k) << i;
    }
    EXPECT_FALSE(obj("Panel")->activeSelf());
  }
}

}  // namespace
}  // namespace gw::test

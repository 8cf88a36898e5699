// The mode picker, the day-or-night step, the level panels and unlocking from the counters.
#include "engine/core/scene_object.h"
#include "fixtures/menu/menu_fixture.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {
namespace {

// Which level buttons of a mode are open after a menu start.
std::vector<bool> openLevels(const MainMenu& m, int mode) {
  std::vector<bool> out;
  for (const auto& b : m.levelButtons(mode)) out.push_back(interactable(b));
  return out;
}

TEST_F(MenuTest, TheSceneHoldsEveryModesLevelButtonsAndLabels) {
  load();
  const MainMenu& m = menu();
  // Indexed from zero like the mode arguments: the first mode has fifteen levels, the other four
  // have five each.
  const size_t counts[] = {15, 5, 5, 5, 5};
  ASSERT_EQ(m.ModesButton.size(), 5u);
  ASSERT_EQ(m.mode_Vehicles.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(m.levelButtons(k).size(), counts[k]) << k;
    // There may be more labels than buttons, so other tests index labels only up to the number of
    // buttons.
    EXPECT_GE(m.levelLabels(k).size(), m.levelButtons(k).size()) << k;
    EXPECT_TRUE(m.levelPanel(k)) << k;
    EXPECT_TRUE(m.vehiclePanel(k)) << k;
    EXPECT_EQ(m.mode_Vehicles[static_cast<size_t>(k)]->children().size() >= 3, true) << k;
  }
}

TEST_F(MenuTest, TheSceneFillsEveryReferenceOfTheMenu) {
  load();
  const MainMenu& m = menu();
  // Walks the reflected fields instead of a written list, so a reference added to the menu's
  // description is checked without a change here. Bool fields are passed over because they refer
  // to no object.
  for (const FieldInfo& f : typeOf<MainMenu>().fields) {
    if (f.typeName == std::string("bool")) continue;
    EXPECT_NE(f.objectAt(m, 0), nullptr) << f.name << " is empty in the scene";
  }
}

TEST_F(MenuTest, FreshProgressOpensOnlyTheFirstLevelOfEachModeAndMode1) {
  load();
  const MainMenu& m = menu();
  for (int k = 0; k < 5; ++k) {
    // With a counter of zero only level index 0 is open, and its label follows the button.
    std::vector<bool> want(m.levelButtons(k).size(), false);
    want[0] = true;
    EXPECT_EQ(openLevels(m, k), want) << "mode " << k + 1;
    for (size_t j = 0; j < want.size(); ++j)
      EXPECT_EQ(own(m.levelLabels(k)[j]), want[j]) << "mode " << k + 1 << " label " << j;
  }
  EXPECT_TRUE(interactable(m.ModesButton[0]));
  for (size_t k = 1; k < 5; ++k) EXPECT_FALSE(interactable(m.ModesButton[k])) << k;
}

TEST_F(MenuTest, ACounterPastAModesLastLevelOpensTheNextMode) {
  struct Case {
    int mode;     // mode number whose counter is set
    int counter;  //
    bool opens;   // the button of mode + 1
  };
  // The counter is the highest open level index, so 14 opens the last of fifteen levels without
  // finishing the mode, and 15 goes past it and opens mode 2. For the modes with five levels the
  // same step is from 4 to 5.
  const Case cases[] = {{1, 14, false}, {1, 15, true}, {2, 4, false}, {2, 5, true},
                        {3, 5, true},   {4, 4, false}, {4, 5, true}};
  for (const auto& c : cases) {
    store::UnlockModeLevels[static_cast<size_t>(c.mode - 1)].set(c.counter);
    load();
    EXPECT_EQ(interactable(menu().ModesButton[static_cast<size_t>(c.mode)]), c.opens)
        << "mode " << c.mode << " counter " << c.counter;
    // Progress is stored outside the scene and survives load(), so every counter goes back to zero
    // before the next case.
    for (int k = 0; k < 5; ++k) store::UnlockModeLevels[static_cast<size_t>(k)].set(0);
  }
}

TEST_F(MenuTest, LevelButtonsAreSetBothWaysFromTheCounter) {
  // Index 1 is mode 2; a counter of 3 opens level indices 0 to 3, which is four of its five
  // buttons.
  store::UnlockModeLevels[1].set(3);
  load();
  MainMenu& m = menu();
  EXPECT_EQ(openLevels(m, 1), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_TRUE(own(m.levelLabels(1)[3]));
  EXPECT_FALSE(own(m.levelLabels(1)[4]));
  // A button opened by hand is locked again by the next run; a counter past the last level
  // opens them all.
  m.levelButtons(1)[4]->getComponent<Button>()->setInteractable(true);
  m.UnlockLevelsMethod();
  EXPECT_FALSE(interactable(m.levelButtons(1)[4]));
  store::UnlockModeLevels[1].set(9);
  m.UnlockLevelsMethod();
  EXPECT_EQ(openLevels(m, 1), std::vector<bool>(5, true));
  // The lock marks follow the buttons on the next frame the panel shows.
  m.openLevelPanel(1);
  engine.step(1.0 / 60);
  EXPECT_FALSE(own(ObjectRef(m.levelButtons(1)[4]->children()[0]->ref())));
}

TEST_F(MenuTest, ChoosingAModeThenDayOrNightOpensItsLevelPanel) {
  load();
  MainMenu& m = menu();
  m.Play();
  // The argument counts from zero while modeIs counts from one, so choosing 3 stores 4 there and 3
  // in ModeGlowNo.
  m.SetGlowMode(3);
  EXPECT_EQ(store::modeIs.get(), 4);
  EXPECT_EQ(store::ModeGlowNo.get(), 3);
  EXPECT_TRUE(own(m.mode_Vehicles[3]));
  EXPECT_TRUE(live(m.day_night_mode));
  EXPECT_FALSE(own(m.ModeSelection));
  EXPECT_TRUE(MainMenu::adaptive_Check);
  m.day_night_select();
  EXPECT_TRUE(live(m.LoaderLevelSelection));
  EXPECT_FALSE(own(m.day_night_mode));
  // Only the chosen mode's flag may be set, so the loop also catches a flag left on for another
  // mode.
  const int flags[] = {0, 0, 0, 1, 0};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(store::ModeLevelActive[static_cast<size_t>(k)].get(), flags[k]) << k;
  m.SetLevels(2);
  EXPECT_EQ(store::CurrentLevels.get(), 2);
}

TEST_F(MenuTest, DayOrNightWithABadStoredModeOpensNothingAndStaysOnTheStep) {
  load();
  MainMenu& m = menu();
  m.SetGlowMode(0);
  // Overwrites the 1 that SetGlowMode(0) has just stored with a number outside 1 to 5, so it has
  // to come after that call.
  store::modeIs.set(7);
  m.day_night_select();
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(live(m.levelPanel(k))) << k;
  EXPECT_TRUE(live(m.day_night_mode));
  EXPECT_EQ(store::ForkLevelActive.get(), 0);
}

TEST_F(MenuTest, BackingOutOfTheDayOrNightStepKeepsTheShowroom) {
  load();
  MainMenu& m = menu();
  m.SetGlowMode(1);
  m.day_night_back();
  EXPECT_TRUE(live(m.ModeSelection));
  EXPECT_TRUE(own(m.mode_Vehicles[1]));
  // Choosing index 4 turns its vehicles on without turning off those of index 1, which going back
  // had left showing.
  m.SetGlowMode(4);
  EXPECT_TRUE(own(m.mode_Vehicles[1]));
  EXPECT_TRUE(own(m.mode_Vehicles[4]));
}

TEST_F(MenuTest, LevelPanelBackGoesThroughABreakOnlyForModes1To3) {
  struct Case {
    int mode;
    bool adBreak;
    // A pointer to member lets the table name a panel before a menu exists; it is applied to the
    // menu that each case loads.
    ObjectRef MainMenu::*to;
  };
  const Case cases[] = {{0, true, &MainMenu::day_night_mode},
                        {1, true, &MainMenu::day_night_mode},
                        {2, true, &MainMenu::day_night_mode},
                        {3, false, &MainMenu::ModeSelection},
                        {4, false, &MainMenu::ModeSelection}};
  for (const auto& c : cases) {
    load();
    MainMenu& m = menu();
    m.SetGlowMode(c.mode);
    seconds(2.3);  // the break of the mode choice is over
    m.day_night_select();
    seconds(2.3);
    // A break still showing from an earlier step would be taken for the one the back button
    // starts, so the case stops here if it has not ended.
    ASSERT_FALSE(live(m.loading_for_ads));
    m.SetLevels(0);
    // In the order of the mode index. The handlers are looked up by their registered operation
    // names, so a renamed or unregistered operation breaks this test too.
    const char* back[] = {"ForkLevelSelectionBackFn", "ExcavatorLevelSelectionBackFn",
                          "RockpickingLevelSelectionBackFn", "LoaderModeSelecitonBtnFnBackFn",
                          "RoadRollerModeSelecitonBtnFnBackFn"};
    m.type().op(back[c.mode])->invoke(m, Value{});
    EXPECT_FALSE(own(m.levelPanel(c.mode))) << c.mode;
    EXPECT_TRUE(live(m.*c.to)) << c.mode;
    EXPECT_FALSE(own(m.mode_Vehicles[static_cast<size_t>(c.mode)])) << c.mode;
    EXPECT_EQ(live(m.loading_for_ads), c.adBreak) << c.mode;
  }
}

TEST_F(MenuTest, PlayModeReturnsFromAnyModePanelToThePicker) {
  load();
  MainMenu& m = menu();
  m.SetGlowMode(0);
  m.day_night_select();
  m.SetLevels(1);
  m.play_mode();
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(own(m.levelPanel(k)));
  EXPECT_FALSE(own(m.day_night_mode));
  EXPECT_TRUE(live(m.ModeSelection));
  EXPECT_FALSE(own(m.mode_Vehicles[0]));
}

TEST_F(MenuTest, GarageIsAskedThroughItsInstanceAndMissingGarageIsANoOp) {
  load();
  MainMenu& m = menu();
  m.Play();
  m.SetGlowMode(0);
  m.day_night_select();  // no garage yet: nothing happens
  // Empties the log, so what the steps without a garage recorded cannot satisfy the checks below.
  takeAdLog();
  SceneObject* g = engine.createObject("Garage");
  // From here on the menu finds a garage through the static instance. The double writes its calls
  // to the same log as the ad doubles.
  MenuGarage::instance = g->addComponent<GarageDouble>()->refAs<MenuGarage>();
  struct Case {
    std::function<void()> run;
    const char* call;
  };
  // The cases share one menu and run in order, so each starts from the panels the one before it
  // left.
  const Case cases[] = {
      {[&] { m.Play(); }, "garage.hide"},
      {[&] { m.SetLevels(0); }, "garage.hide"},
      {[&] { m.ModeSelectionBackFn(); }, "garage.show"},
      {[&] {
         m.SetGlowMode(0);
         m.day_night_select();
       },
       "garage.stopAnimation"},
  };
  for (const auto& c : cases) {
    c.run();
    // Taking the log also empties it, so a call found here was made by this case; the check after
    // the loop depends on that as well.
    EXPECT_TRUE(contains(takeAdLog(), c.call)) << c.call;
  }
  m.SetGlowMode(1);
  m.day_night_select();
  EXPECT_FALSE(contains(takeAdLog(), "garage.stopAnimation")) << "only Fork mode stops it";
}

}  // namespace
}  // namespace gw::test

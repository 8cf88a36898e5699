// The vehicle garage on the shipped menu scene: browsing, buying, selecting, the notices and the
// garage scenery.
#include "frontend/store_manager.h"

#include <climits>

#include "engine/media/animation.h"
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/ui/text.h"
#include "fixtures/menu/menu_fixture.h"
#include "frontend/skin_choice.h"
#include "level/game_manager.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {
namespace {

class GarageTest : public MenuTest {
 protected:
  // Stores the mode and the coins before loading, so the garage starts up with both in place. The
  // reference belongs to the scene just loaded; after another load a test has to fetch the garage
  // again.
  store_Manager& openGarage(int modeGlow, int coins) {
    store::ModeGlowNo.set(modeGlow);
    store::CashWin.set(coins);
    load();
    store_Manager* g = store_Manager::current();
    // An ASSERT macro works only in a function returning void, so a missing garage is reported by
    // throwing.
    if (!g) throw std::runtime_error("no garage in the menu scene");
    return *g;
  }
  static std::string priceText(const store_Manager& g, int m) {
    return g.truck_Price[static_cast<size_t>(m)]->text;
  }
  bool buyShown(const store_Manager& g, int m) const {
    return own(g.purhcase_Btn[static_cast<size_t>(m)]);
  }
  bool selectShown(const store_Manager& g, int m) const {
    return own(g.select_Btn[static_cast<size_t>(m)]);
  }
  bool shows(const store_Manager& g, int m, int v) const {
    return own(g.mode[static_cast<size_t>(m)].mode_truck[static_cast<size_t>(v)]);
  }
};

TEST_F(GarageTest, TooFewCoinsShowTheNoticeForOneAndAHalfSecondsAndBuyNothing) {
  store_Manager& g = openGarage(0, 1500);
  // The argument is a direction, not a mode: 0 steps to the next vehicle and 1 to the previous
  // one.
  g.truck_Change_Right(0);
  EXPECT_EQ(g.truck_No, 1);
  EXPECT_EQ(g.price, 2000);
  EXPECT_EQ(priceText(g, 0), "2000");
  EXPECT_TRUE(buyShown(g, 0));
  EXPECT_FALSE(selectShown(g, 0));
  EXPECT_TRUE(g.dust_Particle->isPlaying());

  g.mode1_PurchaseTruck();
  EXPECT_TRUE(own(g.no_cash));
  EXPECT_EQ(store::CashWin.get(), 1500);
  // Ownership keys are built from the vehicle and then the mode, both counted from 0, so this is
  // vehicle 1 of mode 0.
  EXPECT_FALSE(prefs().hasKey("Truck1mode0"));
  // Showing an unowned vehicle does not select it, so the stored choice is still vehicle 0.
  EXPECT_EQ(store::Truck_No.get(), 0);
  // 1.45 s and then 1.55 s bracket the notice's 1.5 s.
  seconds(1.45);
  EXPECT_TRUE(own(g.no_cash));
  seconds(0.1);
  EXPECT_FALSE(own(g.no_cash));
}

TEST_F(GarageTest, BuyingVehicleTwoOfModeThreePaysOnceAndSelectsIt) {
  // Mode index 2 is the third mode, and it also indexes the price, buttons and vehicles checked
  // below. The vehicle costs 5000, so 6000 coins leave 1000.
  store_Manager& g = openGarage(2, 6000);
  g.truck_Change_Right(0);
  g.truck_Change_Right(0);
  EXPECT_EQ(g.truck_No, 2);
  EXPECT_EQ(priceText(g, 2), "5000");
  // Vehicle 2 is the last one, so there is nothing further to the right.
  EXPECT_FALSE(interactable(g.right_Btn[2]->object().ref()));
  EXPECT_TRUE(shows(g, 2, 2));
  EXPECT_FALSE(shows(g, 2, 1));

  g.mode1_PurchaseTruck();
  EXPECT_EQ(store::CashWin.get(), 1000);
  EXPECT_EQ(prefs().getInt("Truck2mode2"), 1);
  EXPECT_EQ(store::Truck_No.get(), 2);
  EXPECT_TRUE(selectShown(g, 2));
  EXPECT_FALSE(buyShown(g, 2));
  // The purchase has to refresh the menu's coin labels too, not just the stored balance.
  for (const auto& t : menu().ShowCoins) EXPECT_EQ(t->text, "1000");

  // A second tap (or a tap that arrives late) never pays again.
  g.mode1_PurchaseTruck();
  EXPECT_EQ(store::CashWin.get(), 1000);
  EXPECT_EQ(store::Truck_No.get(), 2);
  // A video paying out after the purchase adds to what is left.
  menu().after_watch_video();
  // The video pays 200 on top of the 1000 left. A balance remembered from before the purchase
  // would bring the 5000 back.
  EXPECT_EQ(store::CashWin.get(), 1200);
}

TEST_F(GarageTest, BrowsingBackAndForthSelectsOwnedVehiclesWithoutCharging) {
  store_Manager& g = openGarage(0, 2500);
  g.truck_Change_Right(0);
  g.mode1_PurchaseTruck();
  EXPECT_EQ(store::CashWin.get(), 500);
  EXPECT_EQ(store::Truck_No.get(), 1);

  g.truck_Change_Right(1);
  // Stepping onto an owned vehicle selects it at once, with no further tap. Vehicle 0 counts as
  // owned although this test stored no key for it.
  EXPECT_EQ(store::Truck_No.get(), 0);
  EXPECT_TRUE(selectShown(g, 0));
  EXPECT_FALSE(interactable(g.left_Btn[0]->object().ref()));
  g.truck_Change_Right(1);  // already at the first: nothing moves
  EXPECT_EQ(g.truck_No, 0);

  g.truck_Change_Right(0);
  EXPECT_EQ(store::Truck_No.get(), 1);
  EXPECT_TRUE(selectShown(g, 0));
  // Coming back to the bought vehicle costs nothing: the balance is still 2500 - 2000 = 500.
  EXPECT_EQ(store::CashWin.get(), 500);
}

TEST_F(GarageTest, AnUnboughtVehicleKeepsTheLastSelectableOne) {
  prefs().setInt("Truck1mode0", 1);
  prefs().setInt("Truck2mode0", 7);  // not 1: not bought
  store_Manager& g = openGarage(0, 0);
  g.truck_Change_Right(0);
  EXPECT_EQ(store::Truck_No.get(), 1);
  g.truck_Change_Right(0);
  // Vehicle 2 is on show but not owned, so the stored choice stays at vehicle 1, and play would
  // not start with an unbought one.
  EXPECT_EQ(store::Truck_No.get(), 1);
  EXPECT_FALSE(selectShown(g, 0));
  EXPECT_TRUE(buyShown(g, 0));
  g.truck_Change_Right(0);  // past the last: nothing moves
  EXPECT_EQ(g.truck_No, 2);
  g.truck_Change_Right(5);  // not a direction
  EXPECT_EQ(g.truck_No, 2);

  // The reset has to undo every trace of browsing: the index, the stored choice, the vehicle on
  // show, the arrows and the buy or select button.
  g.reset_vehicles();
  EXPECT_EQ(g.truck_No, 0);
  EXPECT_EQ(store::Truck_No.get(), 0);
  EXPECT_TRUE(shows(g, 0, 0));
  EXPECT_FALSE(shows(g, 0, 1));
  EXPECT_FALSE(shows(g, 0, 2));
  EXPECT_TRUE(interactable(g.right_Btn[0]->object().ref()));
  EXPECT_FALSE(interactable(g.left_Btn[0]->object().ref()));
  EXPECT_TRUE(selectShown(g, 0));
}

TEST_F(GarageTest, OwnedKeysBelongToOneModeOnly) {
  prefs().setInt("Truck1mode0", 1);
  // Vehicle 1 is owned in mode 0 while the garage opens in mode 1, whose own key is unset, so the
  // vehicle must still be for sale.
  store_Manager& g = openGarage(1, 0);
  g.truck_Change_Right(0);
  EXPECT_TRUE(buyShown(g, 1));
  EXPECT_FALSE(selectShown(g, 1));
  EXPECT_EQ(store::Truck_No.get(), 0);
}

TEST_F(GarageTest, StoredCoinsOutsideTheUsualRangeNeverGoNegativeThroughABuy) {
  struct Case {
    int coins;
    bool buys;
    int after;
  };
  // Vehicle 1 costs 2000, so 1999 is one short and exactly 2000 buys and leaves 0. A negative
  // balance is left as it is, and INT_MAX checks that the largest balance is compared and reduced
  // without overflowing.
  const Case cases[] = {{-5, false, -5},
                        {0, false, 0},
                        {1999, false, 1999},
                        {2000, true, 0},
                        {INT_MAX, true, INT_MAX - 2000}};
  for (const Case& c : cases) {
    // Cleared for each row, because a purchase in an earlier row would leave the vehicle owned and
    // the next row would not be charged.
    prefs().setInt("Truck1mode0", 0);
    store_Manager& g = openGarage(0, c.coins);
    g.truck_Change_Right(0);
    g.mode1_PurchaseTruck();
    EXPECT_EQ(store::CashWin.get(), c.after) << c.coins;
    // The arguments are the vehicle and then the mode, in the same order as in the key.
    EXPECT_EQ(store::vehicleBought(1, 0), c.buys) << c.coins;
  }
}

TEST_F(GarageTest, AStoredModeThatNamesNoModeChangesNothing) {
  // Mode 9 is outside the garage's modes, so each call below has to return before it uses the mode
  // as an index.
  store_Manager& g = openGarage(9, 9000);
  g.truck_Change_Right(0);
  g.mode1_PurchaseTruck();
  g.reset_vehicles();
  g.unlock_Levels_Pannel(0);
  EXPECT_EQ(store::CashWin.get(), 9000);
  EXPECT_EQ(store::Truck_No.get(), 0);

  // A vehicle on show without a browse step (its price never shown) still costs its price.
  store::ModeGlowNo.set(0);
  // Set directly, bypassing truck_Change_Right, so the purchase cannot rely on a price left by
  // browsing. Vehicle 2 costs 5000, and 9000 becomes 4000.
  g.truck_No = 2;
  g.mode1_PurchaseTruck();
  EXPECT_EQ(store::CashWin.get(), 4000);
}

TEST_F(GarageTest, TappingLockedLevelsAndModesShowsTheirNotices) {
  store_Manager& g = openGarage(3, 0);
  MainMenu& m = menu();
  m.openLevelPanel(3);  // a tap reaches only a button on show
  // Empties the log of the calls made while the panel opened, so the next comparison sees only
  // those of the notice.
  takeAdLog();
  // Level 2 of the Loader mode is locked (label hidden, not interactable); level 1 is open.
  m.levelButtons(3)[0]->getComponent<Button>()->click();
  EXPECT_FALSE(own(g.unlock_Levels[3]));
  m.levelButtons(3)[1]->getComponent<Button>()->click();
  EXPECT_TRUE(own(g.unlock_Levels[3]));
  EXPECT_FALSE(own(g.unlock_Levels[0]));
  // The notice swaps the adaptive banner for the rectangle, and closing it swaps them back, each
  // time hiding one before showing the other.
  std::vector<std::string> shown = {"adaptive.hide", "rect.show"};
  EXPECT_EQ(takeAdLog(), shown);
  // The argument tells which notice to close, 0 for the locked level and 1 for the locked mode. It
  // is not a mode index: 0 closes the notice of mode 3 here.
  g.close_unlocklevel_Pannel(0);
  EXPECT_FALSE(own(g.unlock_Levels[3]));
  std::vector<std::string> closed = {"rect.hide", "adaptive.show"};
  EXPECT_EQ(takeAdLog(), closed);

  m.play_mode();
  m.ModesButton[2]->getComponent<Button>()->click();
  EXPECT_TRUE(own(g.unlock_mode_Pannel));
  g.close_unlocklevel_Pannel(1);
  EXPECT_FALSE(own(g.unlock_mode_Pannel));
  m.ModesButton[0]->getComponent<Button>()->click();  // Fork is always open
  EXPECT_FALSE(own(g.unlock_mode_Pannel));
}

TEST_F(GarageTest, GarageSceneryFollowsHowTheMenuWasReached) {
  struct Case {
    bool wonAtFinish, wentHome, shown;
  };
  // The scenery is hidden only after a win that did not go home; going home shows it again even
  // when the win flag is still set.
  const Case cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    // The flags are class state and outlast a scene load, so each row starts from a reset.
    resetClassState();
    GameManager::levelNext_CheckBool = c.wonAtFinish;
    GameManager::home_bool = c.wentHome;
    store_Manager& g = openGarage(0, 0);
    EXPECT_EQ(own(g.Garage_Items), c.shown) << c.wonAtFinish << c.wentHome;
  }
  // After a win the list animation is stopped 4.5 s into the menu.
  Animation* list = store_Manager::current()->scroll_Content->getComponent<Animation>();
  ASSERT_NE(list, nullptr);
  // The last row above had the win flag set, so its menu visit is the one being timed. 4.4 s and
  // 4.6 s bracket the 4.5 s.
  seconds(4.4);
  EXPECT_TRUE(list->enabled());
  seconds(0.2);
  EXPECT_FALSE(list->enabled());
}

TEST_F(GarageTest, AchievementsPanelOpensAndClosesThroughAnAdBreak) {
  store_Manager& g = openGarage(0, 0);
  g.enable_Achivement_Pannel(1);
  EXPECT_TRUE(own(g.achivement_Pannel));
  // Both flags are raised by hand so that closing the panel can be seen to clear them.
  MainMenu::hide_rect = true;
  MainMenu::adaptive_Check = true;
  g.enable_Achivement_Pannel(0);
  EXPECT_FALSE(own(g.achivement_Pannel));
  EXPECT_FALSE(MainMenu::hide_rect.get());
  EXPECT_FALSE(MainMenu::adaptive_Check.get());
  EXPECT_TRUE(own(menu().loading_for_ads));
}

TEST_F(GarageTest, ThePaintChoicePreviewsInTheShowroomAndIsKeptAcrossMenuVisits) {
  openGarage(0, 0);
  // The current level decides which vehicle's paint key is written, so it is set before the panel
  // opens.
  store::CurrentLevels.set(0);  // a truck level
  menu().enterVehiclePanel(0);
  seconds(0.05);  // the panel's start step
  VehicleSkinChoice& paint =
      *obj("Canvas/Mode1VehicleSelectionPanel/Paint")->getComponent<VehicleSkinChoice>();
  ASSERT_FALSE(paint.firstParts.empty());
  MeshRenderer& cab = *paint.firstParts[0]->getComponent<MeshRenderer>();
  // The choice has to be on the skin and the cab has to wear it as soon as the panel has started,
  // before any paint button is pressed.
  EXPECT_TRUE(paint.skinChosen) << "the skin is the default, as the start button writes it";
  EXPECT_EQ(cab.material().name, "TruckTex01");

  paint.type().op("ChooseStock")->invoke(paint, Value{});  // as its button does
  EXPECT_NE(cab.material().name, "TruckTex01");
  // The order follows the player's: pick the paint, select the vehicle, and then let StoreChoice
  // write the key that is checked next.
  menu().selectVehicle(0);
  paint.StoreChoice();
  EXPECT_EQ(store::SetTruckTex.get(), "");
  EXPECT_EQ(store::SetLifteTex.get(), "") << "the lifter's key is not written for a truck level";

  // The load replaces the scene, so `paint` and `cab` must not be used after it; the component is
  // looked up again as `again`.
  load();  // the next visit remembers the stock paint
  menu().enterVehiclePanel(0);
  seconds(0.05);
  VehicleSkinChoice& again =
      *obj("Canvas/Mode1VehicleSelectionPanel/Paint")->getComponent<VehicleSkinChoice>();
  EXPECT_FALSE(again.skinChosen);
  // Choosing the skin again checks the way back as well: the key must change from the stock choice
  // to the skin's name.
  again.type().op("ChooseSkin")->invoke(again, Value{});
  menu().selectVehicle(0);
  again.StoreChoice();
  EXPECT_EQ(store::SetTruckTex.get(), "TruckTex01");
}

}  // namespace
}  // namespace gw::test

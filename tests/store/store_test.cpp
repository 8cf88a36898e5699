#include <climits>
#include <memory>

#include "engine/persist/prefs_fixture.h"
#include "store/keys.h"
#include "store/progress.h"

namespace gw::test {
namespace {

using namespace gw::store;

// The game's store in a fresh directory, installed as the process-wide one.
class StoreTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    restart();
  }
  void TearDown() override {
    store_.reset();
    PrefsTest::TearDown();
  }
  void restart() {
    store_.reset();
    store_ = std::make_unique<Prefs>(dir.path());
    setPrefs(store_.get());
  }
  std::unique_ptr<Prefs> store_;
};

TEST_F(StoreTest, FreshInstallReadsAsTheFirstStart) {
  for (const IntKey& k : {ModeGlowNo, modeIs, CurrentLevels, Truck_No, CashWin, levelcash, Sound,
                          Click, SetControl, ACCEPT_POLICY, fromnext, CHECK_POINT_COMPLETED}) {
    EXPECT_EQ(k.get(), 0) << k.name;
  }
  for (int mode = 1; mode <= 5; ++mode) EXPECT_EQ(unlockedLevels(mode), 0) << mode;
  EXPECT_FALSE(MusicVolume.has());
  EXPECT_FALSE(ClickVolume.has());
  EXPECT_EQ(MusicVolume.get(0.6f), 0.6f);  // the source's own volume stands in
  EXPECT_EQ(SetCarryTex.get(), "");
  EXPECT_FALSE(skinKey(1, VehicleRole::Second).applied());
  EXPECT_TRUE(vehicleAvailable(0, 0));
  EXPECT_FALSE(vehicleAvailable(1, 0));
}

TEST_F(StoreTest, UnlockCountersNeverDecrease) {
  struct Case {
    int mode;
    std::vector<int> candidates;
    int expected;
  };
  const Case cases[] = {
      {1, {3, 1, 2}, 3},
      {2, {0, -1}, 0},
      {5, {4, 5, 15, 2}, 15},
  };
  for (const auto& c : cases) {
    for (int v : c.candidates) raiseUnlock(c.mode, v);
    EXPECT_EQ(unlockedLevels(c.mode), c.expected) << "mode " << c.mode;
  }
  EXPECT_EQ(UnlockModeLevels[0].name, "UnlockMode01Levels");
  EXPECT_EQ(prefs().getInt("UnlockMode05Levels"), 15);
  EXPECT_EQ(unlockedLevels(3), 0) << "modes are independent";
  EXPECT_FALSE(raiseUnlock(6, 3));  // no such mode: nothing written
  EXPECT_FALSE(raiseUnlock(1, 3)) << "an equal candidate is not a raise";
}

TEST_F(StoreTest, OwnedVehicleKeyFormat) {
  EXPECT_EQ(ownedVehicleKey(1, 0), "Truck1mode0");
  EXPECT_EQ(ownedVehicleKey(2, 4), "Truck2mode4");
  setVehicleBought(1, 0);
  setVehicleBought(0, 3);  // vehicle 0 is free and has no key
  EXPECT_EQ(prefs().getInt("Truck1mode0"), 1);
  EXPECT_FALSE(prefs().hasKey("Truck0mode3"));
  EXPECT_TRUE(vehicleAvailable(1, 0));
  EXPECT_FALSE(vehicleAvailable(1, 1));
}

TEST_F(StoreTest, CoinsAddSpendAndSaturate) {
  EXPECT_EQ(addCash(1000), 1000);
  EXPECT_FALSE(trySpendCash(2000));
  EXPECT_EQ(CashWin.get(), 1000);
  EXPECT_EQ(addCash(1000), 2000);
  EXPECT_TRUE(trySpendCash(2000));
  EXPECT_EQ(CashWin.get(), 0);
  CashWin.set(INT_MAX - 5);
  EXPECT_EQ(addCash(1000), INT_MAX) << "a reward must not wrap the balance negative";
}

TEST_F(StoreTest, SelectionRolesAndSkinsAreWrittenAsGroups) {
  selectModeFlags(2);
  for (int m = 0; m < 5; ++m) EXPECT_EQ(ModeLevelActive[static_cast<size_t>(m)].get(), m == 2);
  EXPECT_EQ(RockpickingLevelActive.name, "RockpickingLevelActive");
  EXPECT_EQ(flaggedModes(), std::vector<Mode>{Mode::Rockpicking});
  LoaderLevelActive.set(1);  // a store written by hand may flag two; both are read, in order
  EXPECT_EQ(flaggedModes(), (std::vector<Mode>{Mode::Rockpicking, Mode::Loader}));
  selectModeFlags(-1);
  EXPECT_TRUE(flaggedModes().empty());

  writeVehicleRoles(0, 3);  // a lifter level
  EXPECT_EQ(TruckActive.get(), 0);
  EXPECT_EQ(LifterActive.get(), 1);
  writeVehicleRoles(0, 2);
  EXPECT_EQ(TruckActive.get(), 1);
  EXPECT_EQ(LifterActive.get(), 0);
  writeVehicleRoles(4, 3);
  EXPECT_EQ(RoadRollerMode5.get(), 1);

  writeSkinForLevel(3, 2);  // carry-truck level of mode 4
  EXPECT_EQ(SetCarryTexMode4.get(), "CarryTex01");
  EXPECT_FALSE(SetLoaderTexMode4.has());
  EXPECT_TRUE(skinKey(3, VehicleRole::Second).applied());
  SetCarryTexMode4.set("CarryTex02");  // any other value leaves the scene's materials
  EXPECT_FALSE(skinKey(3, VehicleRole::Second).applied());
  writeSkinForLevel(1, 0);
  EXPECT_EQ(SetExcavatorTex.get(), "ExcavatorTex01");
}

TEST_F(StoreTest, ValuesSurviveARestart) {
  ModeGlowNo.set(3);
  modeIs.set(4);
  CurrentLevels.set(2);
  addCash(7000);
  trySpendCash(5000);
  setVehicleBought(2, 3);
  raiseUnlock(4, 3);
  MusicVolume.set(0.25f);
  SetLoaderTexMode4.set("LoaderTex01");
  ACCEPT_POLICY.set(1);
  restart();
  EXPECT_EQ(ModeGlowNo.get(), 3);
  EXPECT_EQ(modeIs.get(), 4);
  EXPECT_EQ(CurrentLevels.get(), 2);
  EXPECT_EQ(CashWin.get(), 2000);
  EXPECT_TRUE(vehicleBought(2, 3));
  EXPECT_EQ(unlockedLevels(4), 3);
  EXPECT_TRUE(MusicVolume.has());
  EXPECT_EQ(MusicVolume.get(), 0.25f);
  EXPECT_TRUE(skinKey(3, VehicleRole::First).applied());
  EXPECT_EQ(ACCEPT_POLICY.get(), 1);
}

// A value set every frame reaches the store again whenever something else wrote the key, or
// the store was replaced, even though it is the value this writer set last.
TEST_F(StoreTest, RepeatedWritesReachTheStoreAfterOtherWrites) {
  RepeatedWrite<int> moving;
  moving.set(Check_Race, 1);
  EXPECT_EQ(Check_Race.get(), 1);
  Check_Race.set(0);  // another writer
  moving.set(Check_Race, 1);
  EXPECT_EQ(Check_Race.get(), 1);
  moving.set(Check_Race, 1);
  CashWin.set(5);  // an unrelated change on the way
  Check_Race.set(0);
  moving.set(Check_Race, 1);
  EXPECT_EQ(Check_Race.get(), 1);
  restart();  // a new store, in which the key still holds what was on disk
  Check_Race.set(0);
  moving.set(Check_Race, 1);
  EXPECT_EQ(Check_Race.get(), 1);
  moving.set(CHECK_POINT_COMPLETED, 1);  // another key
  EXPECT_EQ(CHECK_POINT_COMPLETED.get(), 1);
}

}  // namespace
}  // namespace gw::test

// The vehicle panels, the role and skin keys, and the way from a chosen level into a level.
#include <algorithm>

#include "engine/core/scene_object.h"
#include "fixtures/menu/menu_fixture.h"
#include "platform/device.h"
#include "store/keys.h"

namespace gw::test {
namespace {

using store::IntKey;
using store::StringKey;

struct RoleCase {
  int mode;  // glow index
  int level;
  IntKey on, off;
};

TEST_F(MenuTest, PlayButtonStoresTheRoleTheLevelUses) {
  const RoleCase cases[] = {
      {0, 5, store::TruckActive, store::LifterActive},
      {0, 6, store::LifterActive, store::TruckActive},
      {0, 14, store::TruckActive, store::LifterActive},
      {1, 2, store::TruckCarryActive, store::ExcavatorActive},
      {1, 3, store::ExcavatorActive, store::TruckCarryActive},
      {2, 2, store::TruckCarryActiveMode3, store::ExcavatorActiveMode3},
      {2, 0, store::ExcavatorActiveMode3, store::TruckCarryActiveMode3},
      {3, 2, store::CarryActiveMode4, store::LoaderActiveMode4},
      {3, 4, store::LoaderActiveMode4, store::CarryActiveMode4},
      {4, 3, store::RoadRollerMode5, IntKey{""}},
  };
  load();
  MainMenu& m = menu();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    // Leave the other role set, as an earlier choice would have.
    if (!c.off.name.empty()) c.off.set(1);
    m.SetGlowMode(c.mode);
    m.openLevelPanel(c.mode);
    m.SetLevels(c.level);
    m.enterVehiclePanel(c.mode);
    EXPECT_EQ(c.on.get(), 1);
    if (!c.off.name.empty()) {
      EXPECT_EQ(c.off.get(), 0);
    }
    EXPECT_TRUE(live(m.vehiclePanel(c.mode)));
    EXPECT_FALSE(own(m.levelPanel(c.mode)));
    EXPECT_TRUE(live(m.loading_for_ads));
    EXPECT_FALSE(MainMenu::adaptive_Check);
    EXPECT_TRUE(Device::multiTouch());
    m.leaveVehiclePanel(c.mode);
    EXPECT_TRUE(live(m.levelPanel(c.mode)));
    EXPECT_FALSE(own(m.mode_Vehicles[static_cast<size_t>(c.mode)]));
    EXPECT_TRUE(MainMenu::adaptive_Check);
    EXPECT_FALSE(Device::multiTouch());
  }
}

TEST_F(MenuTest, RoleGroupsFollowTheLevelBothWays) {
  load();
  MainMenu& m = menu();
  ASSERT_EQ(m.truck_Vehicles.size(), 3u);
  ASSERT_EQ(m.lifter_Vehicles.size(), 3u);
  // The Fork showroom shows one role's machines: `trucks` true for the trucks only.
  auto showsRole = [&](bool trucks) {
    for (size_t v = 0; v < 3; ++v) {
      EXPECT_EQ(own(m.truck_Vehicles[v]), trucks) << "truck " << v;
      EXPECT_EQ(own(m.lifter_Vehicles[v]), !trucks) << "forklift " << v;
    }
  };
  m.SetGlowMode(0);
  m.SetLevels(6);
  showsRole(false);  // already behind the level panel
  m.enterVehiclePanel(0);
  EXPECT_FALSE(own(m.TruckBtns)) << "a lifter level hides the truck controls";
  showsRole(false);
  m.leaveVehiclePanel(0);
  m.SetLevels(5);
  showsRole(true);
  m.enterVehiclePanel(0);
  EXPECT_TRUE(own(m.TruckBtns)) << "a truck level in the same visit shows them again";
  showsRole(true);

  m.SetGlowMode(2);
  m.SetLevels(2);
  m.enterVehiclePanel(2);
  ASSERT_FALSE(m.Carry2.empty());
  for (const auto& c : m.Carry2) EXPECT_TRUE(own(c));
  EXPECT_FALSE(own(m.Excavator2Btns));
  m.leaveVehiclePanel(2);
  m.SetLevels(1);
  m.enterVehiclePanel(2);
  for (const auto& c : m.Carry2) EXPECT_FALSE(own(c));
  EXPECT_TRUE(own(m.Excavator2Btns));
}

struct SkinCase {
  int mode, level;
  StringKey key, untouched;
  const char* value;
};

TEST_F(MenuTest, SelectWritesTheSkinOfTheRoleInUse) {
  const SkinCase cases[] = {
      {0, 0, store::SetTruckTex, store::SetLifteTex, "TruckTex01"},
      {0, 1, store::SetLifteTex, store::SetTruckTex, "LifterTex01"},
      {1, 4, store::SetExcavatorTex, store::SetCarryTex, "ExcavatorTex01"},
      {1, 2, store::SetCarryTex, store::SetExcavatorTex, "CarryTex01"},
      {2, 1, store::SetExcavatorTexMode3, store::SetCarryTexMode3, "ExcavatorTex01"},
      {2, 2, store::SetCarryTexMode3, store::SetExcavatorTexMode3, "CarryTex01"},
      {3, 0, store::SetLoaderTexMode4, store::SetCarryTexMode4, "LoaderTex01"},
      {3, 2, store::SetCarryTexMode4, store::SetLoaderTexMode4, "CarryTex01"},
      {4, 0, store::SetRoadRollerTexMode5, StringKey{""}, "RoadRollerTex01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    c.key.set("");
    if (!c.untouched.name.empty()) c.untouched.set("");
    load();
    MainMenu& m = menu();
    m.SetGlowMode(c.mode);
    m.SetLevels(c.level);
    m.enterVehiclePanel(c.mode);
    m.selectVehicle(c.mode);
    EXPECT_EQ(c.key.get(), c.value);
    if (!c.untouched.name.empty()) {
      EXPECT_EQ(c.untouched.get(), "");
    }
  }
}

TEST_F(MenuTest, SelectShowsTheLoadingPanelAndSwapsTheBannersInOrder) {
  load();
  MainMenu& m = menu();
  m.SetGlowMode(1);
  m.SetLevels(0);
  m.enterVehiclePanel(1);
  takeAdLog();
  m.selectVehicle(1);
  EXPECT_TRUE(live(m.LoadingPanel));
  EXPECT_TRUE(MainMenu::level_loading);
  std::vector<std::string> want = {"banner.destroy", "rect.destroy",   "adaptive.destroy",
                                   "rect.request",   "banner.request", "interstitial.show"};
  EXPECT_EQ(takeAdLog(), want);
  // Both polls run until their banner has loaded, then stop.
  m.selectVehicle(1);  // a second tap does not double them
  seconds(0.5);
  EXPECT_TRUE(m.isScheduled("show_banner"));
  EXPECT_TRUE(m.isScheduled("showarectangle"));
  takeAdLog();
  Banner_AdManager::isSplashBannerAdLoaded = true;
  RectBanner_AdManager::isRectBannerAdLoaded_Splash = true;
  seconds(0.15);
  auto calls = takeAdLog();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "banner.show"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "rect.show"), 1);
  EXPECT_FALSE(m.isScheduled("show_banner"));
  EXPECT_FALSE(m.isScheduled("showarectangle"));
}

TEST_F(MenuTest, SecondStartLoadsTheModesBuildIndexAfterFourSeconds) {
  load();
  MainMenu& m = menu();
  m.startByBuildIndex(2);
  EXPECT_TRUE(live(m.LoadingPanel));
  seconds(3.9);
  EXPECT_EQ(engine.sceneName(), "MainMenu");
  seconds(0.2);
  // Build index 4 is "_GamePlayMode3"; while that scene is not in the tree the load fails
  // and names it.
  bool loaded = engine.sceneName() == "_GamePlayMode3";
  bool tried = engine.lastLoadError().find("_GamePlayMode3") != std::string::npos;
  EXPECT_TRUE(loaded || tried) << engine.sceneName() << " / " << engine.lastLoadError();
}

// Play without tapping a level: a stored index that is no level of the mode (one past the end
// after the mode's last win, or a Fork level beyond the mode's five) becomes the mode's last
// open level; a level of the mode stays as it is.
TEST_F(MenuTest, PlayWithoutALevelTapStartsALevelOfTheMode) {
  struct Case {
    int mode, stored, counter, started;
  };
  const Case cases[] = {
      {0, 15, 15, 14}, {1, 5, 5, 4}, {4, 5, 7, 4}, {2, 9, 2, 2},
      {3, -1, 0, 0},   {0, 3, 3, 3}, {1, 2, 4, 2},
  };
  load();
  MainMenu& m = menu();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stored " << c.stored);
    store::UnlockModeLevels[static_cast<size_t>(c.mode)].set(c.counter);
    store::CurrentLevels.set(c.stored);
    m.SetGlowMode(c.mode);
    m.openLevelPanel(c.mode);
    m.enterVehiclePanel(c.mode);
    EXPECT_EQ(store::CurrentLevels.get(), c.started);
    m.leaveVehiclePanel(c.mode);
  }
  store::CurrentLevels.set(5);
  m.startByBuildIndex(4);
  EXPECT_EQ(store::CurrentLevels.get(), 4);
}

}  // namespace
}  // namespace gw::test

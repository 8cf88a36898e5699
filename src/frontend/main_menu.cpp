// MainMenu: reflection, start-up, the home-side panels, coins and the banner timers.
#include "frontend/main_menu.h"

#include <string>

#include "ads/ad_managers.h"
#include "ads/banner_refresh.h"
#include "engine/core/engine.h"
#include "engine/core/instance.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/ui/text.h"
#include "frontend/main_menu_garage.h"
#include "frontend/main_menu_mode_ops.h"
#include "platform/device.h"
#include "store/keys.h"
#include "store/level_table.h"
#include "store/progress.h"

namespace gw {
namespace {

// Coins paid for one rewarded video. Both payout paths in WatchVideoFN end up using it, so the
// amount is the same with or without the menu.
constexpr int kVideoReward = 200;

void showAdaptive() { adCall(&AdaptiveBanner_AdManager::ShowAdaptiveBannerAd); }
void hideAdaptive() { adCall(&AdaptiveBanner_AdManager::HideAdaptiveBannerAd); }
void showRect() { adCall(&RectBanner_AdManager::ShowRectBannerAd); }
void hideRect() { adCall(&RectBanner_AdManager::HideRectBannerAd); }

// The strings are the names the fields are reached by from outside the class, so a renamed member
// should keep its string here.
void describeMenuFields(TypeBuilder& t) {
  t.field("mainmenupanel", &MainMenu::mainmenupanel)
      .field("settingsPanel", &MainMenu::settingsPanel)
      .field("exitPanel", &MainMenu::exitPanel)
      .field("privacy_panel", &MainMenu::privacy_panel)
      .field("ModeSelection", &MainMenu::ModeSelection)
      .field("day_night_mode", &MainMenu::day_night_mode)
      .field("ForkLevelSelection", &MainMenu::ForkLevelSelection)
      .field("ExcavatorLevelSelection", &MainMenu::ExcavatorLevelSelection)
      .field("RockpickingLevelSelection", &MainMenu::RockpickingLevelSelection)
      .field("LoaderLevelSelection", &MainMenu::LoaderLevelSelection)
      .field("RoadRollerLevelSelection", &MainMenu::RoadRollerLevelSelection)
      .field("Mode1VehicleSelectionPanel", &MainMenu::Mode1VehicleSelectionPanel)
      .field("Mode2VehicleSelectionPanel", &MainMenu::Mode2VehicleSelectionPanel)
      .field("Mode3VehicleSelectionPanel", &MainMenu::Mode3VehicleSelectionPanel)
      .field("Mode4VehicleSelectionPanel", &MainMenu::Mode4VehicleSelectionPanel)
      .field("Mode5VehicleSelectionPanel", &MainMenu::Mode5VehicleSelectionPanel)
      .field("LoadingPanel", &MainMenu::LoadingPanel)
      .field("loading_for_ads", &MainMenu::loading_for_ads)
      .field("CoinsPanel", &MainMenu::CoinsPanel)
      .field("NoCash", &MainMenu::NoCash)
      .field("TruckBtns", &MainMenu::TruckBtns)
      .field("Excavator2Btns", &MainMenu::Excavator2Btns)
      .field("Carry2", &MainMenu::Carry2)
      .field("truck_Vehicles", &MainMenu::truck_Vehicles)
      .field("lifter_Vehicles", &MainMenu::lifter_Vehicles)
      .field("mode_Vehicles", &MainMenu::mode_Vehicles)
      .field("MegaAd", &MainMenu::MegaAd)
      .field("ShootingAd", &MainMenu::ShootingAd)
      .field("ShootingAd2", &MainMenu::ShootingAd2)
      .field("ShootingAd3", &MainMenu::ShootingAd3)
      .field("ModesButton", &MainMenu::ModesButton)
      .field("ModesGlow", &MainMenu::ModesGlow)
      .field("Mode01MenuLevels", &MainMenu::Mode01MenuLevels)
      .field("Mode02MenuLevels", &MainMenu::Mode02MenuLevels)
      .field("Mode03MenuLevels", &MainMenu::Mode03MenuLevels)
      .field("Mode04MenuLevels", &MainMenu::Mode04MenuLevels)
      .field("Mode05MenuLevels", &MainMenu::Mode05MenuLevels)
      .field("Mode01LevelText", &MainMenu::Mode01LevelText)
      .field("Mode02LevelText", &MainMenu::Mode02LevelText)
      .field("Mode03LevelText", &MainMenu::Mode03LevelText)
      .field("Mode04LevelText", &MainMenu::Mode04LevelText)
      .field("Mode05LevelText", &MainMenu::Mode05LevelText)
      .field("vision_modecoins", &MainMenu::vision_modecoins)
      .field("achivement", &MainMenu::achivement)
      .field("ShowCoins", &MainMenu::ShowCoins)
      .field("btnClick", &MainMenu::btnClick)
      .field("BackClick", &MainMenu::BackClick)
      .field("Music", &MainMenu::Music)
      .field("MusicOnBtn", &MainMenu::MusicOnBtn)
      .field("MusicOffBtn", &MainMenu::MusicOffBtn)
      .field("SoundOnBtn", &MainMenu::SoundOnBtn)
      .field("SoundOffBtn", &MainMenu::SoundOffBtn)
      .field("SoundBool", &MainMenu::SoundBool);
}

// The cross-promotion panels' open and close buttons.
constexpr std::array<PanelSwitch<MainMenu>, 8> kPromoPanels = {{
    {"MegaAdFn", &MainMenu::MegaAd, true},
    {"MegaAdBackBack", &MainMenu::MegaAd, false},
    {"ShootingAdFn", &MainMenu::ShootingAd, true},
    {"ShootingAdBackFn", &MainMenu::ShootingAd, false},
    {"ShootingAd2Fn", &MainMenu::ShootingAd2, true},
    {"ShootingAd2BackFn", &MainMenu::ShootingAd2, false},
    {"ShootingAd3Fn", &MainMenu::ShootingAd3, true},
    {"ShootingAd3BackFn", &MainMenu::ShootingAd3, false},
}};

// Some of these names are also used as strings by the timers: "banner_impression_work",
// "show_banner" and "showarectangle". Renaming one here means changing those strings as well.
void describeHomeOps(TypeBuilder& t) {
  t.op("Play", &MainMenu::Play)
      .op("SettingPanelShow", &MainMenu::SettingPanelShow)
      .op("SettingPanelShowBack", &MainMenu::SettingPanelShowBack)
      .op("exit", &MainMenu::exit)
      .op("Yes", &MainMenu::Yes)
      .op("No", &MainMenu::No)
      .op("open_privacy", &MainMenu::open_privacy)
      .op("close_privacy", &MainMenu::close_privacy)
      .op("CoinsPanelFn", &MainMenu::CoinsPanelFn)
      .op("CoinsPanelBackFn", &MainMenu::CoinsPanelBackFn)
      .op("WatchVideoFN", &MainMenu::WatchVideoFN)
      .op("after_watch_video", &MainMenu::after_watch_video)
      .op("NoCashFn", &MainMenu::NoCashFn)
      .op("BtnClickSound", &MainMenu::BtnClickSound)
      .op("BackClickSound", &MainMenu::BackClickSound)
      .op("all_links_clicks", &MainMenu::all_links_clicks)
      .op("show_banner", &MainMenu::show_banner)
      .op("showarectangle", &MainMenu::showarectangle)
      .op("banner_impression_work", &MainMenu::banner_impression_work)
      .op("MusicOnFN", &MainMenu::MusicOnFN)
      .op("MusicOffFn", &MainMenu::MusicOffFn)
      .op("SoundOnFN", &MainMenu::SoundOnFN)
      .op("SoundOffFn", &MainMenu::SoundOffFn)
      .op("MusicFn", &MainMenu::MusicFn)
      .op("SoundFn", &MainMenu::SoundFn);
}

// Registers eight operations per mode, each bound to a shared method with the mode's glow index as
// its fixed argument. For glow index 2 the names come from kMenuModeOps[2] and the methods receive
// 2, so the table's rows must stay in glow index order.
void describeModeButtons(TypeBuilder& t) {
  for (Mode m : kAllModes) {
    const MenuModeOps& o = kMenuModeOps[static_cast<size_t>(glowIndex(m))];
    const int mode = glowIndex(m);
    t.op(o.levelSelection, &MainMenu::storeModeFlags, mode)
        .op(o.modeSelection, &MainMenu::openLevelPanel, mode)
        .op(o.levelPanelBack, &MainMenu::levelPanelBack, mode)
        .op(o.levelPlay, &MainMenu::enterVehiclePanel, mode)
        .op(o.vehiclePanelBack, &MainMenu::leaveVehiclePanel, mode)
        .op(o.selectVehicle, &MainMenu::selectVehicle, mode)
        .op(o.unlockThanSelect, &MainMenu::startByBuildIndex, mode)
        .op(o.loadScene, &MainMenu::loadGameplayScene, mode);
  }
}

void describeModeOps(TypeBuilder& t) {
  t.op("SetGlowMode", &MainMenu::SetGlowMode)
      .op("day_night_select", &MainMenu::day_night_select)
      .op("day_night_back", &MainMenu::day_night_back)
      .op("play_mode", &MainMenu::play_mode)
      .op("ModeSelectionBackFn", &MainMenu::ModeSelectionBackFn)
      .op("SetLevels", &MainMenu::SetLevels)
      .op("UnlockLevelsMethod", &MainMenu::UnlockLevelsMethod);
}

}  // namespace

void MainMenu::describe(TypeBuilder& t) {
  describeMenuFields(t);
  describeHomeOps(t);
  describeModeButtons(t);
  describePanelSwitches(t, kPromoPanels);
  describeModeOps(t);
}

// Sets up a menu visit: picks the first panel from the store, resets the class-wide state, starts
// the banners, then brings coins, levels and audio in line with the store.
void MainMenu::onStart() {
  // Single touch, so two fingers cannot press two menu buttons at once.
  Device::setMultiTouch(false);
  std::string coins = std::to_string(store::CashWin.get());
  ops::setText(vision_modecoins, coins);
  ops::setText(achivement, coins);

  // Nonzero means a return from a level. "modeIs" is kept in this branch because it says which
  // level panel to open.
  if (store::fromnext.get() != 0) {
    // Back from a won level through "next": straight onto that mode's level panel.
    showAdaptive();
    ops::setActive(mainmenupanel, false);
    ops::setActive(day_night_mode, false);
    // A stored mode with no level panel would leave an empty screen: open on home instead.
    if (!openStoredMode(store::modeIs.get())) ops::setActive(mainmenupanel, true);
    // Used up here, so the next visit opens on home unless it is set again.
    store::fromnext.set(0);
  } else {
    // 0 is no mode number, so no gameplay scene name can be formed until the player picks a mode.
    store::modeIs.set(0);
  }
  // Every menu visit starts on vehicle 0; the garage, when present, writes the same at its start.
  store::Truck_No.set(0);

  // The menu runs at normal speed whatever time scale the scene before it left.
  engine().setTimeScale(1);
  publishInstance(instance, *this);
  // These three are class-wide and outlive the scene, so values from an earlier visit must be
  // cleared before the overlay or the banner timer reads them.
  hide_rect = false;
  adaptive_Check = false;
  level_loading = false;

  adCall(&All_AdsManager::InitAds_onMainMenu);
  hideRect();
  adCall(&Banner_AdManager::ShowBannerAd);
  // The first refresh is scheduled by operation name; later ones go through banner_impression_work
  // below.
  banner_refresh::scheduleFirst(*this, "banner_impression_work");

  refreshCoins();
  UnlockLevelsMethod();
  // onFrame follows the switches only while the settings panel is open, so the stored values have
  // to be applied once here.
  applyStoredAudioSwitches();
}

// Counterpart of publishInstance in onStart.
void MainMenu::onDestroy() { releaseInstance(instance, *this); }

// The flags go first because the overlay reads adaptive_Check as soon as it is activated and both
// again when it ends. With (false, false) it ends with the rectangle hidden; with (true, false)
// the rectangle stays up; with (false, true) the adaptive banner is hidden during the break and
// shown again after it. Inside this method the parameter hides the free function hideRect.
void MainMenu::adBreak(bool hideRect, bool adaptiveCheck) {
  hide_rect = hideRect;
  adaptive_Check = adaptiveCheck;
  ops::setActive(loading_for_ads, true);
}

// Moves from home to the mode picker. The day-or-night step is switched off too, so it cannot lie
// over the picker.
void MainMenu::Play() {
  ops::setActive(mainmenupanel, false);
  ops::setActive(ModeSelection, true);
  ops::setActive(day_night_mode, false);
  // The garage's items are not part of the home panel and have to be hidden separately.
  garageCall("Garage_Items", [](MenuGarage& g) { g.setGarageItemsActive(false); });
  showAdaptive();
}

void MainMenu::SettingPanelShow() {
  // Lets onFrame run, so a switch pressed in the panel takes effect on the next frame.
  SoundBool = true;
  ops::setActive(mainmenupanel, false);
  ops::setActive(settingsPanel, true);
  showRect();
}

void MainMenu::SettingPanelShowBack() {
  SoundBool = false;
  ops::setActive(mainmenupanel, true);
  ops::setActive(settingsPanel, false);
  // The overlay shows the rectangle itself and, with both flags false, hides it at the end, so no
  // hideRect call is needed here.
  adBreak(false, false);
}

void MainMenu::exit() {
  ops::setActive(mainmenupanel, false);
  ops::setActive(exitPanel, true);
  // The rectangle banner stays on the exit panel after the break.
  adBreak(true, false);
}

void MainMenu::Yes() { Device::quit(); }

// The break started by exit() leaves the rectangle banner up on purpose, so it has to be hidden
// here.
void MainMenu::No() {
  ops::setActive(mainmenupanel, true);
  ops::setActive(exitPanel, false);
  hideRect();
}

void MainMenu::open_privacy() {
  ops::setActive(mainmenupanel, false);
  ops::setActive(privacy_panel, true);
  showRect();
}

// No ad break on this way back, so the rectangle shown by open_privacy is hidden directly.
void MainMenu::close_privacy() {
  ops::setActive(privacy_panel, false);
  ops::setActive(mainmenupanel, true);
  hideRect();
}

// Swaps the rectangle for the adaptive banner while the coins panel is open; CoinsPanelBackFn
// decides whether the adaptive one stays.
void MainMenu::CoinsPanelFn() {
  ops::setActive(CoinsPanel, true);
  hideRect();
  showAdaptive();
}

// The coins panel opens on top of other panels without closing them, so the panel still active
// underneath tells which banner belongs there.
void MainMenu::CoinsPanelBackFn() {
  ops::setActive(CoinsPanel, false);
  bool overHomeOrVehicles = ops::isActive(mainmenupanel);
  for (Mode m : kAllModes)
    overHomeOrVehicles = overHomeOrVehicles || ops::isActive(vehiclePanel(glowIndex(m)));
  // Home and the vehicle panels go without the adaptive banner, so it is hidden before the break
  // and not brought back. Over another panel, such as the mode picker, the (false, true) break
  // shows it again at the end.
  if (overHomeOrVehicles) {
    hideAdaptive();
    adBreak(false, false);
  } else {
    adBreak(false, true);
  }
}

void MainMenu::WatchVideoFN() {
  // The video may pay out after this menu is gone (the ad reports later, or a scene changed):
  // the coins are still the player's, the texts are refreshed only if the menu is there.
  Ref<MainMenu> self = refAs<MainMenu>();
  // The callback holds a Ref instead of `this`, since it may run after the menu is destroyed. Just
  // one branch pays: 300 coins become 500 either way, and only the first also updates the texts.
  adCall(&All_AdsManager::Show_RewardedAds, [self] {
    if (MainMenu* menu = self.get()) {
      menu->after_watch_video();
    } else {
      store::addCash(kVideoReward);
    }
  });
}

// The coins are added before the refresh, which reads the store.
void MainMenu::after_watch_video() {
  store::addCash(kVideoReward);
  refreshCoins();
}

// Takes the amount from the store, so a caller must change the stored coins first.
void MainMenu::refreshCoins() {
  std::string coins = std::to_string(store::CashWin.get());
  for (const auto& t : ShowCoins) ops::setText(t, coins);
}

void MainMenu::NoCashFn() { ops::setActive(NoCash, false); }

void MainMenu::BtnClickSound() { ops::play(btnClick); }

void MainMenu::BackClickSound() { ops::play(BackClick); }

// A link that openUrl turns down is only logged; the menu stays as it is.
void MainMenu::all_links_clicks(std::string link) {
  if (!Device::openUrl(link)) logLine("menu: not a web address, not opened: " + link);
}

// Made to be called repeatedly: it returns until the loaded flag is set, then shows the banner and
// cancels its own remaining calls. Clearing the flag makes one load lead to one show.
void MainMenu::show_banner() {
  if (!Banner_AdManager::isSplashBannerAdLoaded) return;
  Banner_AdManager::isSplashBannerAdLoaded = false;
  adCall(&Banner_AdManager::ShowBannerAd);
  cancelScheduled("show_banner");
}

// Same pattern as show_banner, for the rectangle banner and its own flag.
void MainMenu::showarectangle() {
  if (!RectBanner_AdManager::isRectBannerAdLoaded_Splash) return;
  RectBanner_AdManager::isRectBannerAdLoaded_Splash = false;
  showRect();
  cancelScheduled("showarectangle");
}

// Passes on its own name, the name of the show_banner poll and whether a level is being loaded;
// the timing itself is left to banner_refresh.
void MainMenu::banner_impression_work() {
  banner_refresh::refresh(*this, "banner_impression_work", "show_banner", level_loading);
}

GW_COMPONENT(MainMenu);

}  // namespace gw

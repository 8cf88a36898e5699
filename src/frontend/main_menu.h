#pragma once
// The main menu: one component drives every panel of the "MainMenu" scene (home, settings,
// exit, privacy, coins, the mode picker, the day-or-night step, a level panel and a vehicle
// panel per mode, the loading panel) and writes the player's selection into the store before a
// gameplay scene loads.
//
// The per-mode operations exist once per mode under their own names (buttons bind them by
// name); each is a one-line call of the shared step with the mode glow index 0..4.
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "level/object_ops.h"

namespace gw {

class TypeBuilder;
class Text;
class AudioSource;

class MainMenu : public Component {
 public:
  static void describe(TypeBuilder& t);

  // --- panels and objects ---
  ObjectRef mainmenupanel;
  ObjectRef settingsPanel;
  ObjectRef exitPanel;
  ObjectRef privacy_panel;
  ObjectRef ModeSelection;
  ObjectRef day_night_mode;
  ObjectRef ForkLevelSelection;
  ObjectRef ExcavatorLevelSelection;
  ObjectRef RockpickingLevelSelection;
  ObjectRef LoaderLevelSelection;
  ObjectRef RoadRollerLevelSelection;
  ObjectRef Mode1VehicleSelectionPanel;
  ObjectRef Mode2VehicleSelectionPanel;
  ObjectRef Mode3VehicleSelectionPanel;
  ObjectRef Mode4VehicleSelectionPanel;
  ObjectRef Mode5VehicleSelectionPanel;
  ObjectRef LoadingPanel;
  ObjectRef loading_for_ads;
  ObjectRef CoinsPanel;
  ObjectRef NoCash;
  ObjectRef TruckBtns;
  ObjectRef Excavator2Btns;
  ObjectRefs Carry2;
  // The Fork showroom's machines by role: the trucks show for truck levels, the forklifts for
  // lifter levels.
  ObjectRefs truck_Vehicles;
  ObjectRefs lifter_Vehicles;
  ObjectRefs mode_Vehicles;  // the mode showrooms, index = mode glow index
  ObjectRef MegaAd;
  ObjectRef ShootingAd;
  ObjectRef ShootingAd2;
  ObjectRef ShootingAd3;

  // --- mode and level selection ---
  ObjectRefs ModesButton;  // index = mode glow index
  ObjectRefs ModesGlow;    // only its length is used
  ObjectRefs Mode01MenuLevels;
  ObjectRefs Mode02MenuLevels;
  ObjectRefs Mode03MenuLevels;
  ObjectRefs Mode04MenuLevels;
  ObjectRefs Mode05MenuLevels;
  ObjectRefs Mode01LevelText;
  ObjectRefs Mode02LevelText;
  ObjectRefs Mode03LevelText;
  ObjectRefs Mode04LevelText;
  ObjectRefs Mode05LevelText;

  // --- texts and sounds ---
  Ref<Text> vision_modecoins;
  Ref<Text> achivement;
  RefList<Text> ShowCoins;
  Ref<AudioSource> btnClick;
  Ref<AudioSource> BackClick;
  Ref<AudioSource> Music;
  ObjectRef MusicOnBtn;
  ObjectRef MusicOffBtn;
  ObjectRef SoundOnBtn;
  ObjectRef SoundOffBtn;
  bool SoundBool = false;  // true while the settings panel is open

  // --- class-wide ---
  static inline Shared<Ref<MainMenu>> instance;
  static inline Shared<bool> hide_rect{false};
  static inline Shared<bool> adaptive_Check{false};
  static inline Shared<bool> level_loading{false};

  void onStart() override;
  void onFrame() override;
  void onDestroy() override;

  // --- home, settings, exit, privacy, coins, cross-promotion ---
  void Play();
  void SettingPanelShow();
  void SettingPanelShowBack();
  void exit();
  void Yes();
  void No();
  void open_privacy();
  void close_privacy();
  void CoinsPanelFn();
  void CoinsPanelBackFn();
  void WatchVideoFN();
  void after_watch_video();
  void NoCashFn();
  void BtnClickSound();
  void BackClickSound();
  // Opens a store page set on the button; only web addresses are opened.
  void all_links_clicks(std::string link);
  // Every text of ShowCoins shows the stored coins (the garage calls this after a purchase).
  void refreshCoins();

  // --- vehicle panels and the way into a level (mode glow index 0..4) ---
  void enterVehiclePanel(int mode);
  // Before a gameplay scene starts: a stored level index that is no level of `mode` becomes
  // the mode's last open level.
  void settleLevelChoice(int mode);
  void leaveVehiclePanel(int mode);
  void selectVehicle(int mode);
  void startByBuildIndex(int mode);
  // Loads the mode's gameplay scene (its "LoadScene" operation, scheduled by startByBuildIndex).
  void loadGameplayScene(int mode);

  // --- banners ---
  void show_banner();
  void showarectangle();
  void banner_impression_work();

  // --- mode picker, day-or-night step, level panels ---
  void SetGlowMode(int ModeGlowNo);
  void day_night_select();
  void day_night_back();
  void storeModeFlags(int mode);
  void openLevelPanel(int mode);
  // Back from a level panel: modes 1 to 3 to the day-or-night step through an ad break, modes
  // 4 and 5 straight to the mode picker.
  void levelPanelBack(int mode);
  void play_mode();
  void ModeSelectionBackFn();
  void SetLevels(int LevelNo);
  void UnlockLevelsMethod();

  // --- music and sound switches ---
  void MusicOnFN();
  void MusicOffFn();
  void SoundOnFN();
  void SoundOffFn();
  void MusicFn();
  void SoundFn();

  // The per-mode panels and lists by mode glow index (empty handle / list past the end).
  ObjectRef levelPanel(int mode) const;
  ObjectRef vehiclePanel(int mode) const;
  const ObjectRefs& levelButtons(int mode) const;
  const ObjectRefs& levelLabels(int mode) const;

 private:
  // Sets the two flags the ad-break overlay reads when it ends, then shows the overlay.
  void adBreak(bool hideRect, bool adaptiveCheck);
  // Opens the level panel of a stored mode number (1..5) with its flags; others open nothing
  // (false).
  bool openStoredMode(int modeNumber);
  void applyStoredAudioSwitches();
  // The showroom of the stored mode glow index.
  void setStoredShowroomActive(bool active);
  // Shows the controls and showroom machines of the role the level uses, and hides the other's.
  void showRoleGroups(int mode, int level);
};

}  // namespace gw

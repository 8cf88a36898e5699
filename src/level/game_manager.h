#pragma once
// The gameplay scene's manager: turns a gameplay scene into the selected level, records a win
// and pays its rewards, and runs pause, restart, home and respawn. One per gameplay scene;
// objective triggers, level managers and the audio manager reach it through `instance`.
#include <string>
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class TypeBuilder;
class Text;
class AudioSource;
class Camera;
class TrafficSystem;

class GameManager : public Component {
 public:
  // Fields in the order the scene data lists them.
  bool SoundBool = false;  // true while the pause panel is open
  static inline Shared<bool> home_bool{false};
  ObjectRef city_EnviorMent;
  ObjectRefs _Modes_vehicles;
  ObjectRefs dump_Vehicles;
  ObjectRefs dump_Level_Vehicles;
  ObjectRefs stones;
  ObjectRefs sand;
  ObjectRef control_change;
  ObjectRef main_Camera_Anim;
  Ref<Text> level_No;
  ObjectRef respawn_Btn;
  ObjectRef level_No_obj;
  ObjectRef winpanelf;
  Ref<AudioSource> btnClick;
  Ref<AudioSource> MusicBG;
  ObjectRefs Levels;
  ObjectRefs PlayerVehicles;
  ObjectRefs Buttons;
  ObjectRefs VehicleCamera;
  ObjectRefs Mode2Controls;
  ObjectRefs Mode3Controls;
  ObjectRefs FillBar;
  ObjectRefs CameraSwitchBtns;
  ObjectRefs GamePlayObjects;
  ObjectRef MapObj;
  ObjectRef RaceBtn;
  ObjectRef MoveBtn;
  ObjectRef SteeringBtn;
  ObjectRef PlayerHealthBar;
  ObjectRef PausePanel;
  ObjectRef ShootingAd;
  ObjectRef ShootingAd2;
  ObjectRef ShootingAd3;
  static inline Shared<Ref<GameManager>> instance;
  static inline Shared<bool> levelNext_CheckBool{false};
  ObjectRef traffic_CarPool;
  std::vector<Pose> spawn_Point;
  std::vector<Pose> main_SpawnPoints;
  ObjectRef loading_panel;
  int counter = 0;
  Ref<Camera> levelsCamCustomInBtwn;
  static inline Shared<bool> loadingHome{false};
  static inline Shared<bool> loadingnext{false};
  static inline Shared<bool> justGAmepley{false};
  Ref<Text> win_cash_text;

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  // Level start.
  void GetLevels();
  void clear_TrafficSystem();
  void call_Traffic();
  void banner_impression_work();
  void showbannergameplay();

  // Completion and rewards.
  void LevelsCompleted();
  void double_reward();
  void afterdouble();
  void btnskiplevel();
  void afterskip();
  void NextLevel();
  void Next_mainmenu_Replayads();
  void showarectangle();

  // Pause, restart, home and respawn.
  void PausePanelFn();
  void pauseFnTime();
  void ResumeFn();
  void HomeFn();
  void checkPoint_Spawing();
  void ChangeControlFn();
  // The stored race flag, written by three bound operations (0, 1 or 2).
  void writeCheckRace(int value);
  // Opens an external store page; only http and https links are opened.
  void all_link_click(std::string link);
  void BtnSoundGM();

  // The driven vehicle: entry [vehicle index] of the player vehicle list (may be empty).
  SceneObject* playerVehicle() const;
  // The driven vehicle's motor sound on (single source) or off; no car controller is logged.
  void setMotorSound(bool on) const;
  // True once home, restart or next has shown the loading panel: the level is being left, and
  // its pending steps must not stop time or pay any more.
  bool leaving() const { return leaving_; }

 private:
  static int vehicleIndex();
  static int levelIndex();
  static int modeGlow();
  // The first mode whose flag reads 1 (Fork first), else "ModeGlowNo".
  static int flaggedMode();
  SceneObject* playerVehicleOf(int mode) const;
  TrafficSystem* traffic() const;
  void pointTrafficAtVehicle();
  void runModeBlock(int mode);
  void placeVehicle(int mode);
  void applyControlScheme(int scheme);
  void restartLevel();
  void showInBetweenCamera(bool show);
  void setDrivingControls(bool on);
  void pollBanners(bool rectangle);

  bool levelLowered_ = false;  // a restart from the win panel lowered "CurrentLevels" once
  bool leaving_ = false;
};

}  // namespace gw

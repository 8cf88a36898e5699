#pragma once
// The finish point of every level. A "Player" entry parks the vehicle on the display pose,
// freezes it, takes the controls away and plays the win music; 12 s later the win panel shows,
// 1000 coins are paid, the level index advances and the level completion runs.
#include <vector>

#include "engine/core/class_state.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace gw {

class AudioSource;
class Text;
class TypeBuilder;

class Trigger : public Component {
 public:
  // Indexed by vehicle index: activated when the trigger is created.
  ObjectRefs vehicles;
  ObjectRefs forklift;
  ObjectRef Win;  // this level's win panel
  ObjectRef CamLerp;
  ObjectRef WinParticles;
  ObjectRef TransparentImage;  // overlay for the first 4 s of the arrival
  ObjectRefs OBJDummy;         // [0]: the display pose
  ObjectRefs ArrowObj;
  Ref<AudioSource> WinMusic;
  Ref<AudioSource> BgMusic;
  // Switched off on arrival, per mode.
  ObjectRefs RacingControls;  // each: an image and a button
  ObjectRefs SteeringBtn;
  ObjectRefs Mode2Controls;
  ObjectRefs StopTriggerObj;
  ObjectRefs ModesObjects;  // [0] hidden with the panel; [1], [2] per mode
  RefList<Text> Coins;      // [0]: the coins on the win panel
  ObjectRef Player;         // the arriving vehicle, picked at start

  static inline Shared<Ref<Trigger>> instance;  // the trigger that started last
  static inline Shared<bool> checkBool{false};  // the first arrival happened

  static void describe(TypeBuilder& t);

  void onCreate() override;
  void onStart() override;
  void onTriggerEnter(Collider& other) override;
  void onDestroy() override;

  // Scheduled on arrival.
  void TransparentImageOffFn();  // 4 s
  void PlayerRigidBodyFalse();   // 11.8 s
  void WinPointFn();             // 12 s
  void WinFunction();            // pays and advances; called by WinPointFn

 private:
  // The start step; also run by an entry that comes before it (a finish shown around a vehicle
  // already standing in it is entered in the next physics step, before its start step).
  void begin();
  void firstArrival();  // the effects, the scheduled win and the load, once per run
  void hideCarriedLoad();
  void parkPlayer();  // on the display pose
  void freezePlayer();
  void disableModeControls();

  bool begun_ = false;
};

}  // namespace gw

#pragma once
// Arcade driving on the ground: throttle speeds the vehicle up to maxSpeed, the opposite pedal
// brakes and then reverses, steering turns it in proportion to its speed. The controller sets
// the body's horizontal velocity and yaw each frame and keeps it upright; gravity and contacts
// stay with the physics. While the controller is disabled the vehicle is left to the physics.
// The motor is the vehicle's audio source: louder and higher with speed and the pedal, a
// beeper while reversing, a crash when it hits a solid hard (all off in motor-sound mode 3).
#include <array>

#include "engine/core/component.h"
#include "engine/core/kept_lookup.h"
#include "engine/core/same_bits.h"

namespace gw {

class AudioSource;
class RigidBody;
class TypeBuilder;
struct Collision;

class CarController : public Component {
 public:
  static constexpr int kSoundSingleSource = 0;
  static constexpr int kSoundOff = 3;

  float maxSpeed = 12;      // units per second, forward
  float acceleration = 6;   // units per second^2 at full throttle
  float brakeForce = 14;    // deceleration when the pedal opposes the motion
  float coastDrag = 3;      // deceleration with no pedal
  float reverseSpeed = 5;   // top speed backwards (never above maxSpeed)
  float turnRate = 70;      // degrees per second at full steer and speed >= fullTurnSpeed
  float fullTurnSpeed = 3;  // below this speed the turn rate scales down to 0
  int motorSoundMode = kSoundSingleSource;  // 0: one audio source on the vehicle; 3: off
  float idleVolume = 0.35f;                 // motor volume standing still ...
  float topVolume = 1;                      // ... rising to this at maxSpeed
  float idlePitch = 0.8f;                   // motor pitch standing still ...
  float topPitch = 1.8f;                    // ... at maxSpeed; the pedal adds up to a fifth
  float crashSpeed = 3;  // units per second into a solid, or faster: the crash sound
  bool acceptInput = true;  // reads the shared driving input; else the values set by setInput

  static void describe(TypeBuilder& t);

  void setMaxSpeed(float s) { maxSpeed = s < 0 ? 0 : s; }
  void setMotorSoundMode(int mode);
  void setAcceptInput(int on) { acceptInput = on != 0; }
  // The pedals and wheel when acceptInput is false (other drivers, tests).
  void setInput(float throttle, float steer);

  // Signed speed along the vehicle's forward axis, as last driven.
  float speed() const { return speed_; }
  float throttle() const;
  float steer() const;

  void onFrame() override;
  void onDeactivate() override { updateSound(0, false); }
  void onCollision(Collision& c) override;

  static constexpr const char* kReverseBeepClip = "reverse_beep";
  static constexpr const char* kCrashClip = "crash";
  static constexpr float kBeepPeriod = 1;  // seconds between reverse beeps

 private:
  static void check(const CarController& c);
  void updateSound(float speed, bool driving);
  RigidBody* body();
  AudioSource* motor();  // the first audio source on the vehicle or its parts
  float headingOf(const Quat& turn);  // its euler yaw
  const Quat& uprightAt(float yaw);   // the upright turn to that yaw
  // More than a hundredth of a degree from the upright turn.
  bool leansAway(const Quat& turn, const Quat& upright);

  float speed_ = 0;
  float ownThrottle_ = 0, ownSteer_ = 0;
  float sinceBeep_ = kBeepPeriod;  // seconds; the first beep comes as reversing starts
  double lastCrash_ = -1;          // game time of the last crash sound
  KeptLookup<RigidBody> body_;
  KeptLookup<AudioSource> motor_;
  KeptResult<Quat, float> heading_;
  KeptResult<float, Quat> upright_;
  KeptResult<std::array<Quat, 2>, bool> lean_;  // by the turn and the upright one
};

}  // namespace gw

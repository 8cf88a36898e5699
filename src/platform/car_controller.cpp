#include "platform/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "platform/drive_input.h"

namespace gw {
namespace {

// Moves v towards target by at most step.
float approach(float v, float target, float step) {
  if (v < target) return std::min(v + step, target);
  return std::max(v - step, target);
}

}  // namespace

void CarController::check(const CarController& c) {
  if (!c.getComponent<RigidBody>())
    throw FieldError("CarController needs a RigidBody on the same object");
  struct Positive {
    const char* name;
    float value;
  };
  for (auto [name, v] : {Positive{"maxSpeed", c.maxSpeed}, Positive{"acceleration", c.acceleration},
                         Positive{"brakeForce", c.brakeForce}, Positive{"coastDrag", c.coastDrag},
                         Positive{"reverseSpeed", c.reverseSpeed}, Positive{"turnRate", c.turnRate},
                         Positive{"fullTurnSpeed", c.fullTurnSpeed}})
    if (!(v >= 0)) throw FieldError(std::string(name) + ": must not be negative");
  if (c.motorSoundMode < 0 || c.motorSoundMode > kSoundOff)
    throw FieldError("motorSoundMode: expected 0 (one audio source) to 3 (off), got " +
                     std::to_string(c.motorSoundMode));
  if (!(c.idleVolume >= 0 && c.idleVolume <= 1 && c.topVolume >= 0 && c.topVolume <= 1))
    throw FieldError("idleVolume: motor volumes must be within 0..1");
  if (!(c.idlePitch >= AudioSource::kMinPitch && c.topPitch <= AudioSource::kMaxPitch &&
        c.idlePitch <= c.topPitch))
    throw FieldError("idlePitch: motor pitches must be within 0.25..4, idle not above top");
  if (!(c.crashSpeed >= 0)) throw FieldError("crashSpeed: must not be negative");
}

void CarController::describe(TypeBuilder& t) {
  t.field("maxSpeed", &CarController::maxSpeed)
      .field("acceleration", &CarController::acceleration)
      .field("brakeForce", &CarController::brakeForce)
      .field("coastDrag", &CarController::coastDrag)
      .field("reverseSpeed", &CarController::reverseSpeed)
      .field("turnRate", &CarController::turnRate)
      .field("fullTurnSpeed", &CarController::fullTurnSpeed)
      .field("motorSoundMode", &CarController::motorSoundMode)
      .field("idleVolume", &CarController::idleVolume)
      .field("topVolume", &CarController::topVolume)
      .field("idlePitch", &CarController::idlePitch)
      .field("topPitch", &CarController::topPitch)
      .field("crashSpeed", &CarController::crashSpeed)
      .field("acceptInput", &CarController::acceptInput)
      .op("SetMaxSpeed", &CarController::setMaxSpeed)
      .op("SetMotorSoundMode", &CarController::setMotorSoundMode)
      .op("SetAcceptInput", &CarController::setAcceptInput)
      .validate(&CarController::check);
}

void CarController::setMotorSoundMode(int mode) {
  if (mode < 0 || mode > kSoundOff) {
    logLine("CarController: unknown motor sound mode " + std::to_string(mode));
    return;
  }
  motorSoundMode = mode;
  if (mode == kSoundOff) updateSound(0, false);
}

void CarController::setInput(float throttle, float steer) {
  ownThrottle_ = std::isnan(throttle) ? 0 : std::clamp(throttle, -1.0f, 1.0f);
  ownSteer_ = std::isnan(steer) ? 0 : std::clamp(steer, -1.0f, 1.0f);
}

float CarController::throttle() const {
  return acceptInput ? DriveInput::throttle() : ownThrottle_;
}
float CarController::steer() const { return acceptInput ? DriveInput::steer() : ownSteer_; }

RigidBody* CarController::body() { return body_.on(object()); }

AudioSource* CarController::motor() {
  const SceneObject& o = object();
  return motor_.get(o, [&o] { return o.getComponentInChildren<AudioSource>(); });
}

void CarController::onFrame() {
  RigidBody* body = this->body();
  float dt = static_cast<float>(engine().deltaTime());
  if (!body || body->isKinematic() || dt <= 0) {
    updateSound(0, body && !body->isKinematic());
    return;
  }
  SceneObject& o = object();
  Vec3 fwd = o.rotation().forward();
  fwd.y = 0;
  fwd = fwd.lengthSq() > 1e-6f ? fwd.normalized() : Vec3{0, 0, 1};

  // Start from what the physics made of the last frame, so walls and other cars stop the
  // vehicle; the ground's sliding friction is not a loss for rolling wheels, so it is undone.
  Vec3 v = body->velocity();
  float measured = dot(v, fwd);
  float rolling = 0.05f;
  if (PhysicsWorld* w = PhysicsWorld::of(engine()))
    rolling += w->settings().groundFriction * std::fabs(w->settings().gravity.y) * dt * 1.25f;
  float speed = std::fabs(measured - speed_) <= rolling ? speed_ : measured;
  float top = std::max(0.0f, maxSpeed);
  float back = std::min(reverseSpeed, top);
  float t = throttle();

  if (t > 0 && speed < 0)
    speed = approach(speed, 0, brakeForce * t * dt);
  else if (t < 0 && speed > 0)
    speed = approach(speed, 0, brakeForce * -t * dt);
  else if (t > 0)
    speed = approach(speed, top * t, acceleration * t * dt);
  else if (t < 0)
    speed = approach(speed, -back * -t, acceleration * -t * dt);
  else
    speed = approach(speed, 0, coastDrag * dt);
  // A lowered limit takes hold at once (a wall hit sets it to 0 to stop the vehicle).
  speed = std::clamp(speed, -back, top);
  speed_ = speed;

  // Turn in proportion to speed (no turning on the spot), mirrored when reversing.
  float grip = fullTurnSpeed > 0 ? std::min(1.0f, std::fabs(speed) / fullTurnSpeed) : 1.0f;
  float yawStep = turnRate * steer() * grip * dt * (speed < 0 ? -1.0f : 1.0f);
  const Quat turn = o.rotation();
  float yaw = headingOf(turn) + yawStep;
  const Quat upright = uprightAt(yaw);  // only yaw survives
  if (yawStep != 0 || leansAway(turn, upright)) o.setRotation(upright);

  Vec3 heading = upright.forward();
  body->setVelocity(heading * speed + Vec3{0, v.y, 0});
  body->setAngularVelocity({});
  updateSound(speed, true);
}

// Driving straight on, the vehicle's turn stays the same to the bit from frame to frame: what
// is made of it is made again only when it changed.
float CarController::headingOf(const Quat& turn) {
  return heading_.get(turn, [&] { return turn.yawDegrees(); });
}

const Quat& CarController::uprightAt(float yaw) {
  return upright_.get(yaw, [&] { return Quat::euler(0, yaw, 0); });
}

bool CarController::leansAway(const Quat& turn, const Quat& upright) {
  return lean_.get({turn, upright}, [&] { return angleBetween(turn, upright) > 0.01f; });
}

// The motor is the vehicle's audio source (on its object or a part): playing while driven,
// louder with speed; off in mode 3 and while the controller does not drive.
void CarController::updateSound(float speed, bool driving) {
  AudioSource* src = motor();
  if (!src) return;
  if (motorSoundMode == kSoundOff || !driving) {
    if (src->isPlaying()) src->stop();
    return;
  }
  const float share = maxSpeed > 0 ? std::min(1.0f, std::fabs(speed) / maxSpeed) : 0.0f;
  // Load: the pedal held down works the motor harder than the speed alone says.
  const float load = std::fabs(throttle());
  src->setVolume(idleVolume + (topVolume - idleVolume) * std::max(share, 0.5f * load));
  src->setPitch((idlePitch + (topPitch - idlePitch) * share) * (1 + 0.2f * load));
  if (!src->isPlaying()) src->play();
  sinceBeep_ += float(engine().deltaTime());
  if (speed < -0.3f) {
    if (sinceBeep_ >= kBeepPeriod) {
      src->playOneShot(kReverseBeepClip);
      sinceBeep_ = 0;
    }
  } else {
    sinceBeep_ = kBeepPeriod;
  }
}

void CarController::onCollision(Collision& c) {
  if (motorSoundMode == kSoundOff || !c.other || c.other->isTrigger) return;
  const float into = std::fabs(dot(c.relativeVelocity, c.normal));
  const double now = engine().gameTime();
  if (into < crashSpeed || now - lastCrash_ < 0.3) return;
  if (AudioSource* src = motor()) {
    src->playOneShot(kCrashClip);
    lastCrash_ = now;
  }
}

GW_COMPONENT(CarController);

}  // namespace gw

#include "vehicles/machine_motions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/media/animator.h"
#include "engine/physics/rigid_body.h"
#include "platform/car_camera.h"
#include "platform/car_controller.h"

namespace gw {
namespace {

// The machine a part belongs to: the nearest parent with the body that carries the driving
// (scenes keep their machines under group objects), else the top-most one.
SceneObject& machineOf(SceneObject& part) {
  SceneObject* o = &part;
  while (o->parent()) {
    o = o->parent();
    if (o->getComponent<RigidBody>()) return *o;
  }
  return *o;
}

Ref<CarController> carOf(SceneObject& part) {
  CarController* c = machineOf(part).getComponent<CarController>();
  return c ? c->refAs<CarController>() : Ref<CarController>{};
}

// A wheel's roll about its axle. The wheels of one machine roll alike frame by frame, so the
// last turn made serves the next wheel that asks for the same angle, bit for bit.
Quat axleRoll(float degrees) {
  thread_local KeptResult<float, Quat> roll;
  return roll.get(degrees, [degrees] { return Quat::axisAngle({0, 1, 0}, degrees); });
}

// An angle in degrees brought into -180..180, as std::remainder by 360 gives it: an angle
// already there is returned as it is, which the remainder would give to the bit anyway.
float wrapHalfTurn(float degrees) {
  return std::fabs(degrees) <= 180.0f ? degrees : std::remainder(degrees, 360.0f);
}

// v moved towards goal by at most step.
float stepTowards(float v, float goal, float step) {
  return goal > v ? std::min(goal, v + step) : std::max(goal, v - step);
}

// The lowest object that both hang from, themselves included (null: none).
const SceneObject* sharedPart(const SceneObject& a, const SceneObject& b) {
  for (const SceneObject* x = &a; x; x = x->parent())
    for (const SceneObject* y = &b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

// Turns `self` to the aim `local` (its local rotation), unless it is turned that way already:
// a cylinder whose joints stand still keeps its pose untouched, so nothing redraws its matrix.
void turnTo(SceneObject& self, const Quat& local) {
  const Quat had = self.localRotation();
  if (std::fabs(local.x * had.x + local.y * had.y + local.z * had.z + local.w * had.w) <=
      1 - 1e-7f)
    self.setLocalRotation(local);
}

}  // namespace

void RamEnd::describe(TypeBuilder& t) { t.field("target", &RamEnd::target); }

int RamEnd::takeLinks(const SceneObject* from, const SceneObject* frame, Link* links) {
  int n = 0;
  for (; from != frame; from = from->parent()) {
    if (n == kMaxLinks) return -1;
    links[n++] = {from, from->localVersion()};
  }
  return n;
}

bool RamEnd::linksStand(const SceneObject* from, const Link* links, int count) const {
  for (int i = 0; i < count; ++i, from = from->parent())
    if (from != links[i].object || from->localVersion() != links[i].version) return false;
  return from == frame_;
}

void RamEnd::onFrame() {
  SceneObject* to = target.get();
  if (!to) return;
  SceneObject& self = object();
  if (aimed_ && to == aimedAt_) {
    // Nothing moved at all (a parked machine), or only the machine as a whole.
    const uint64_t own = self.transformVersion(), other = to->transformVersion();
    if (own == ownVersion_ && other == targetVersion_) return;
    if (ownLinks_ >= 0 && linksStand(&self, own_.data(), ownLinks_) &&
        linksStand(to, other_.data(), targetLinks_) &&
        sameBits(frame_ ? frame_->lossyScale() : Vec3{1, 1, 1}, frameScale_)) {
      ownVersion_ = own;
      targetVersion_ = other;
      return;
    }
  }
  aimed_ = true;
  aimedAt_ = to;
  const SceneObject* frame = sharedPart(self, *to);
  // A target hanging below this end turns with it: only the world can say where it is.
  if (frame == &self) return aimInWorld(self, *to);
  frame_ = frame;
  frameScale_ = frame ? frame->lossyScale() : Vec3{1, 1, 1};
  const SceneObject* parent = self.parent();
  const SceneObject::WorldPose mount = parent ? parent->poseIn(frame) : SceneObject::WorldPose{};
  const Vec3 from = parent ? self.poseBelow(mount).position : self.localPosition();
  const Vec3 dir = to->poseIn(frame).position - from;
  if (dir.lengthSq() >= 1e-8f) {  // else the ends meet: keep the last aim
    const Quat want = lookRotation(dir);
    turnTo(self, parent ? (mount.rotation.conjugate() * want).normalized() : want);
  }
  ownLinks_ = takeLinks(&self, frame, own_.data());
  targetLinks_ = takeLinks(to, frame, other_.data());
  if (targetLinks_ < 0) ownLinks_ = -1;
  ownVersion_ = self.transformVersion();
  targetVersion_ = to->transformVersion();
}

void RamEnd::aimInWorld(SceneObject& self, const SceneObject& to) {
  const Vec3 dir = to.position() - self.position();
  if (dir.lengthSq() >= 1e-8f) {
    const Quat want = lookRotation(dir);
    const SceneObject* parent = self.parent();
    turnTo(self, parent ? (parent->rotation().conjugate() * want).normalized() : want);
  }
  ownLinks_ = -1;
  ownVersion_ = self.transformVersion();
  targetVersion_ = to.transformVersion();
}

void SwingWhileAnimated::describe(TypeBuilder& t) {
  t.field("angle", &SwingWhileAnimated::angle).field("speed", &SwingWhileAnimated::speed);
}

void SwingWhileAnimated::onStart() { rest_ = object().localRotation(); }

void SwingWhileAnimated::onFrame() {
  const Animator* anim = animator_.on(object());
  const bool running = anim && anim->running();
  if (!running) armed_ = true;
  const float goal = armed_ && running ? angle : 0.0f;
  const float step = std::max(speed, 0.0f) * static_cast<float>(engine().deltaTime());
  const float before = current_;
  current_ = stepTowards(current_, goal, step);
  if (current_ != before) object().setLocalRotation(rest_ * Quat::axisAngle({1, 0, 0}, current_));
}

void WheelSpin::describe(TypeBuilder& t) {
  t.field("radius", &WheelSpin::radius).field("steer", &WheelSpin::steer);
}

void WheelSpin::onStart() {
  rest_ = object().localRotation();
  steeredRest_.reset();
  machine_ = &machineOf(object());
  last_ = machine_->position();
  car_ = carOf(object());
}

void WheelSpin::onFrame() {
  const SceneObject& m = *machine_;  // an ancestor: it outlives the wheel
  const Vec3 now = m.position();
  const float rolled = dot(now - last_, m.rotation().forward());
  last_ = now;
  const float before = turned_, steeredBefore = steered_;
  if (radius > 0) turned_ = wrapHalfTurn(turned_ + rolled / radius * kRadToDeg);
  const CarController* car = car_.get();
  steered_ = car && steer != 0 ? std::clamp(car->steer(), -1.0f, 1.0f) * steer : 0.0f;
  if (turned_ == before && steered_ == steeredBefore) return;
  // The axle is local +Y, which the upright tyre's roll turns to the machine's left: rolling
  // forward turns the wheel the other way about it. Steering turns it about the machine's up.
  // The steered rest pose is made again only when the steering moved (compared bit for bit,
  // so that a -0 turn is not taken for a +0 one).
  const Quat& steeredRest =
      steeredRest_.get(steered_, [this] { return Quat::axisAngle({0, 1, 0}, steered_) * rest_; });
  object().setLocalRotation(steeredRest * axleRoll(-turned_));
}

void HitchBend::describe(TypeBuilder& t) {
  t.field("angle", &HitchBend::angle).field("speed", &HitchBend::speed);
}

void HitchBend::onStart() {
  rest_ = object().localRotation();
  car_ = carOf(object());
}

void HitchBend::onFrame() {
  const CarController* car = car_.get();
  if (!car || !car->isActiveAndEnabled()) return;
  const float goal = std::clamp(car->steer(), -1.0f, 1.0f) * angle;
  const float step = std::max(speed, 0.0f) * static_cast<float>(engine().deltaTime());
  const float before = current_;
  current_ = stepTowards(current_, goal, step);
  if (current_ != before) object().setLocalRotation(Quat::axisAngle({0, 1, 0}, current_) * rest_);
}

GW_COMPONENT(RamEnd);
GW_COMPONENT(SwingWhileAnimated);
GW_COMPONENT(WheelSpin);
GW_COMPONENT(HitchBend);

}  // namespace gw

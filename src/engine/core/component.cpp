/*
 * Carries out a component's changes of state: enabling, destruction, scheduled operations and
 * routines. Hooks run only after onCreate has been reached, as created_ records, and activation
 * hooks only while the object is active in its hierarchy. Timing and routines are handed to the
 * engine; schedules_ keeps a pending count and an epoch per operation.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace gw {

Component::~Component() = default;

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // The frame list is updated even when the object is inactive, before the early return below.
  if (object_) object_->engine().refreshFrameSlot(*this);
  if (!object_ || !object_->activeInHierarchy() || !created_) return;
  if (e) {
    onActivate();
    if (!started_) engine().queueStart(*this);
  } else {
    onDeactivate();
  }
}

void Component::destroyComponent() {
  if (destroyed_) return;
  if (created_ && enabled_ && object_->activeInHierarchy()) onDeactivate();
  stopRoutines();
  if (created_) onDestroy();
  // Set after the hooks, so onDeactivate and onDestroy don't yet see this flag through
  // destroyed().
  destroyed_ = true;
  engine().hierarchyChanged();
  engine().refreshFrameSlot(*this);
  engine().markDirty();
}

const OpInfo* Component::resolveOp(std::string_view op, const char* what) const {
  const OpInfo* info = type_ ? type_->op(op) : nullptr;
  if (!info)
    logError(std::string(what) + ": " + (type_ ? type_->name : "?") + " on '" + object_->name() +
             "' has no operation '" + std::string(op) + "'");
  return info;
}

// The reference holds only until another operation is added, as push_back may move the entries.
Component::OpSchedule& Component::scheduleState(const OpInfo* op) {
  for (auto& s : schedules_)
    if (s.op == op) return s;
  schedules_.push_back({op, 0, 0});
  return schedules_.back();
}

void Component::schedule(std::string_view op, double delay) {
  if (destroyed()) return;
  if (const OpInfo* info = resolveOp(op, "schedule"))
    engine().scheduler().add(*this, info, engine().gameTime() + delay, 0);
}

void Component::scheduleRepeating(std::string_view op, double firstDelay, double period) {
  if (destroyed()) return;
  if (const OpInfo* info = resolveOp(op, "scheduleRepeating"))
    engine().scheduler().add(*this, info, engine().gameTime() + firstDelay, period);
}

void Component::cancelScheduled(std::string_view op) {
  const OpInfo* info = type_ ? type_->op(op) : nullptr;
  if (!info) return;
  auto& s = scheduleState(info);
  // Cancelling removes nothing from the scheduler here: the epoch moves on and the count drops to
  // zero, so isScheduled is false at once.
  ++s.epoch;
  s.pending = 0;
}

void Component::cancelAllScheduled() {
  for (auto& s : schedules_) {
    ++s.epoch;
    s.pending = 0;
  }
}

bool Component::isScheduled(std::string_view op) const {
  const OpInfo* info = type_ ? type_->op(op) : nullptr;
  for (auto& s : schedules_)
    if (s.op == info) return s.pending > 0;
  return false;
}

void Component::startRoutine(Routine routine) {
  // release hands over the coroutine handle, so it must be destroyed here if the component can't
  // run it.
  auto h = routine.release();
  if (!h) return;
  if (!isActiveAndEnabled() || destroyed()) {
    h.destroy();
    return;
  }
  engine().addRoutine(*this, h);
}

void Component::stopRunningRoutines() { engine().stopRoutines(*this); }

}  // namespace gw

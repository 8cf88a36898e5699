#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace gw {

void Scheduler::add(Component& target, const OpInfo* op, double due, double period) {
  auto& state = target.scheduleState(op);
  ++state.pending;
  heap_.push_back(Entry{due, seq_++, period, target.ref(), op, state.epoch});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void Scheduler::runDue(double now) {
  // Game time is a sum of frame times; allow for its rounding so a 1 s wait at 0.1 s frames
  // falls due on the tenth frame.
  const double limit = now + kTimeEpsilon;
  while (!heap_.empty() && heap_.front().due <= limit) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Entry e = std::move(heap_.back());
    heap_.pop_back();
    Component* c = e.target.get();
    if (!c) continue;  // target destroyed: the call vanishes
    auto& state = c->scheduleState(e.op);
    if (state.epoch != e.epoch) continue;  // cancelled
    if (e.period > 0) {
      // Re-queue before the call, so the operation can cancel its own repeats.
      heap_.push_back(Entry{e.due + e.period, seq_++, e.period, e.target, e.op, e.epoch});
      std::push_heap(heap_.begin(), heap_.end(), later);
    } else if (state.pending > 0) {
      --state.pending;
    }
    e.op->invoke(*c, Value{});
  }
}

}  // namespace gw

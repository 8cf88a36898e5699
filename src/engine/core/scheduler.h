#pragma once
// One time-ordered queue of scheduled operations: (target, resolved operation, due, period).
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace gw {

class Component;
struct OpInfo;

// Tolerance for comparing due times with the accumulated game time.
constexpr double kTimeEpsilon = 1e-7;

class Scheduler {
 public:
  void add(Component& target, const OpInfo* op, double due, double period);
  // Runs every entry due at or before `now`, in time order, then in scheduling order.
  void runDue(double now);
  size_t size() const { return heap_.size(); }
  void clear() { heap_.clear(); }

 private:
  struct Entry {
    double due;
    uint64_t seq;
    double period;  // <= 0: once
    Ref<Component> target;
    const OpInfo* op;
    uint32_t epoch;
  };
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
  std::vector<Entry> heap_;
  uint64_t seq_ = 0;
};

}  // namespace gw

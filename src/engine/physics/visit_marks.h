#pragma once
// The set of objects already seen in one walk: a flat open-addressed table whose entries carry
// the walk's number, so starting the next walk forgets them all without touching the memory.
#include <cstdint>
#include <vector>

namespace gw {

class VisitMarks {
 public:
  void startWalk() {
    if (++walk_ == 0) {  // wrapped: old marks could read as current
      for (Mark& m : marks_) m = {};
      walk_ = 1;
    }
    count_ = 0;
  }
  // True the first time p is seen in this walk.
  bool firstVisit(const void* p) {
    if ((count_ + 1) * 2 > marks_.size()) grow();
    if (!place(p, walk_)) return false;
    ++count_;
    return true;
  }

 private:
  struct Mark {
    const void* p = nullptr;
    uint32_t walk = 0;
  };
  size_t home(const void* p) const {
    const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<size_t>((v * 0x9E3779B97F4A7C15ull) >> 32) & (marks_.size() - 1);
  }
  // Marks p; false if it already was.
  bool place(const void* p, uint32_t walk) {
    const size_t mask = marks_.size() - 1;
    for (size_t i = home(p);; i = (i + 1) & mask) {
      Mark& m = marks_[i];
      if (m.walk != walk) {
        m = {p, walk};
        return true;
      }
      if (m.p == p) return false;
    }
  }
  void grow() {
    std::vector<Mark> old;
    old.swap(marks_);
    marks_.assign(old.empty() ? 64 : old.size() * 2, Mark{});
    for (const Mark& m : old)
      if (m.walk == walk_) place(m.p, walk_);
  }

  std::vector<Mark> marks_;
  uint32_t walk_ = 0;
  size_t count_ = 0;
};

}  // namespace gw

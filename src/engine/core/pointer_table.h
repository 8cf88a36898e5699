#pragma once
// A flat open-addressed table from object addresses to small values. Entries carry the table's
// generation, so clear() forgets them all without touching the memory.
#include <cstdint>
#include <utility>
#include <vector>

namespace gw {

template <class V>
class PointerTable {
 public:
  void clear() {
    if (++generation_ == 0) {  // wrapped: old entries could read as current
      for (Entry& e : entries_) e = {};
      generation_ = 1;
    }
    count_ = 0;
  }
  // Room for `count` entries without growing.
  void reserve(size_t count) {
    size_t size = entries_.empty() ? 64 : entries_.size();
    while (count * 2 > size) size *= 2;
    if (size > entries_.size()) rehash(size);
  }
  // The value kept for p, or null. Valid until the next insert or clear.
  V* find(const void* p) { return const_cast<V*>(std::as_const(*this).find(p)); }
  const V* find(const void* p) const {
    if (entries_.empty()) return nullptr;
    const size_t mask = entries_.size() - 1;
    for (size_t i = home(p);; i = (i + 1) & mask) {
      const Entry& e = entries_[i];
      if (e.generation != generation_) return nullptr;
      if (e.key == p) return &e.value;
    }
  }
  // The value for p, a fresh V{} when it is new (then second is true). Valid as find's.
  std::pair<V*, bool> insert(const void* p) {
    if ((count_ + 1) * 2 > entries_.size()) grow();
    auto placed = place(p);
    if (placed.second) ++count_;
    return placed;
  }

 private:
  struct Entry {
    const void* key = nullptr;
    uint32_t generation = 0;
    V value{};
  };
  size_t home(const void* p) const {
    const auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<size_t>((v * 0x9E3779B97F4A7C15ull) >> 32) & (entries_.size() - 1);
  }
  std::pair<V*, bool> place(const void* p) {
    const size_t mask = entries_.size() - 1;
    for (size_t i = home(p);; i = (i + 1) & mask) {
      Entry& e = entries_[i];
      if (e.generation != generation_) {
        e = {p, generation_, V{}};
        return {&e.value, true};
      }
      if (e.key == p) return {&e.value, false};
    }
  }
  void grow() { rehash(entries_.empty() ? 64 : entries_.size() * 2); }
  void rehash(size_t size) {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(size, Entry{});
    for (const Entry& e : old)
      if (e.generation == generation_) *place(e.key).first = e.value;
  }

  std::vector<Entry> entries_;
  uint32_t generation_ = 1;
  size_t count_ = 0;
};

}  // namespace gw

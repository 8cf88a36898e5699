#pragma once
// The ids of one load and the objects they name: one flat table with open addressing, so a load
// makes no allocation per id and finds an id in one or two probes of adjacent memory. Keys are
// views; the texts they point at must outlive the map.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace gw {

class SceneObject;

class IdMap {
 public:
  struct Entry {
    std::size_t hash = 0;
    std::string_view id;
    SceneObject* object = nullptr;  // null: a free slot
  };

  // Room for `n` ids without growing.
  void reserve(std::size_t n) {
    std::size_t want = 16;
    while (want < n + n / 2) want *= 2;
    if (want > slots_.size()) rehash(want);
  }

  const Entry* find(std::string_view id) const {
    if (slots_.empty()) return nullptr;
    const Entry& e = slots_[probe(id, hashOf(id))];
    return e.object ? &e : nullptr;
  }

  // Adds the id, or (when it is there already) names `object` by it instead.
  void assign(std::string_view id, SceneObject* object) { place(id, object, true); }
  // Adds the id; false, and nothing changed, when it is there already.
  bool insert(std::string_view id, SceneObject* object) { return place(id, object, false); }

 private:
  static std::size_t hashOf(std::string_view id) { return std::hash<std::string_view>()(id); }

  // The slot holding `id`, or the free slot where it would go.
  std::size_t probe(std::string_view id, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Entry& e = slots_[i];
      if (!e.object || (e.hash == hash && e.id == id)) return i;
    }
  }

  bool place(std::string_view id, SceneObject* object, bool overwrite) {
    // Kept at most two thirds full, so a probe always ends at a free slot.
    if ((used_ + 1) * 3 > slots_.size() * 2) rehash(slots_.empty() ? 16 : slots_.size() * 2);
    const std::size_t hash = hashOf(id);
    Entry& e = slots_[probe(id, hash)];
    if (e.object) {
      if (overwrite) e.object = object;
      return overwrite;
    }
    e = Entry{hash, id, object};
    ++used_;
    return true;
  }

  void rehash(std::size_t size) {
    std::vector<Entry> old(size);
    old.swap(slots_);
    for (const Entry& e : old)
      if (e.object) slots_[probe(e.id, e.hash)] = e;
  }

  std::vector<Entry> slots_;  // a power of two in size
  std::size_t used_ = 0;
};

}  // namespace gw

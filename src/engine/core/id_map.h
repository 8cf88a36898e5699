#pragma once
// The ids of one load and the objects they name. A load makes no allocation per id, and the
// table it probes at random holds 8 bytes a slot (a hash tag and an entry number), so that the
// ids of a large scene still fit the cache; the entries themselves lie in the order they were
// added, which is also the order most references are resolved in. Keys are views: the texts
// they point at must outlive the map.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace gw {

class SceneObject;

class IdMap {
 public:
  struct Entry {
    std::string_view id;
    SceneObject* object = nullptr;
    std::size_t hash = 0;  // kept, so growing the table hashes no text again
  };

  static std::size_t hashOf(std::string_view id) { return std::hash<std::string_view>()(id); }

  // Room for `n` ids without growing.
  void reserve(std::size_t n) {
    entries_.reserve(n);
    if (std::size_t want = tableSizeFor(n); want > slots_.size()) rehash(want);
  }

  // Valid until the next insert. `hash` is hashOf(id), for a caller that looks the same id up
  // before it adds it.
  const Entry* find(std::string_view id) const { return find(id, hashOf(id)); }
  const Entry* find(std::string_view id, std::size_t hash) const {
    if (slots_.empty()) return nullptr;
    const std::size_t at = probe(id, hash);
    return slots_[at] ? &entries_[entryOf(slots_[at])] : nullptr;
  }

  // Adds the id, or (when it is there already) names `object` by it instead.
  void assign(std::string_view id, SceneObject* object) { place(id, hashOf(id), object, true); }
  // Adds the id; false, and nothing changed, when it is there already.
  bool insert(std::string_view id, SceneObject* object) { return insert(id, hashOf(id), object); }
  bool insert(std::string_view id, std::size_t hash, SceneObject* object) {
    return place(id, hash, object, false);
  }

 private:
  // A slot: the hash's upper half as a tag, and the entry's number plus one (0: free).
  static std::uint64_t slotFor(std::size_t hash, std::size_t entry) {
    return (static_cast<std::uint64_t>(hash) & ~0xFFFFFFFFull) | (entry + 1);
  }
  static std::size_t entryOf(std::uint64_t slot) { return static_cast<std::size_t>((slot & 0xFFFFFFFFull) - 1); }
  static bool sameTag(std::uint64_t slot, std::size_t hash) {
    return ((slot ^ static_cast<std::uint64_t>(hash)) & ~0xFFFFFFFFull) == 0;
  }
  // Kept at most two thirds full, so a probe always ends at a free slot.
  static std::size_t tableSizeFor(std::size_t n) {
    std::size_t size = 16;
    while (size * 2 < n * 3) size *= 2;
    return size;
  }

  // The slot holding `id`, or the free slot where it would go.
  std::size_t probe(std::string_view id, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint64_t s = slots_[i];
      if (!s || (sameTag(s, hash) && entries_[entryOf(s)].id == id)) return i;
    }
  }

  bool place(std::string_view id, std::size_t hash, SceneObject* object, bool overwrite) {
    if (std::size_t want = tableSizeFor(entries_.size() + 1); want > slots_.size()) rehash(want);
    std::uint64_t& s = slots_[probe(id, hash)];
    if (s) {
      if (overwrite) entries_[entryOf(s)].object = object;
      return overwrite;
    }
    s = slotFor(hash, entries_.size());
    entries_.push_back({id, object, hash});
    return true;
  }

  void rehash(std::size_t size) {
    slots_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
      const std::size_t hash = entries_[e].hash;
      std::size_t i = hash & mask;
      while (slots_[i]) i = (i + 1) & mask;
      slots_[i] = slotFor(hash, e);
    }
  }

  std::vector<std::uint64_t> slots_;  // a power of two in size
  std::vector<Entry> entries_;
};

}  // namespace gw

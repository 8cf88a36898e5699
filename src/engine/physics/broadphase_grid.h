#pragma once
// A uniform grid over the ground plane (x, z): each collider is listed in the cells its bounds
// cover; very large ones go to a short list that every query sees. Only cells with entries are
// kept, in a flat open-addressed table, so a lookup is a multiply and a probe or two.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace gw {

class BroadphaseGrid {
 public:
  struct Cells {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool large = false;
    bool listed = false;
  };

  void setCellSize(float s);
  // Lists (or moves) an entry to the cells of these bounds.
  void update(int slot, Cells& where, Vec3 lo, Vec3 hi);
  void erase(int slot, Cells& where);
  // Appends the entries that may overlap these bounds (unsorted, with repeats).
  void query(Vec3 lo, Vec3 hi, std::vector<int>& out) const;
  // The same entries handed to visit(slot) one by one, with no list made.
  template <class Visit>
  void forEachNear(Vec3 lo, Vec3 hi, Visit&& visit) const {
    for (int slot : large_) visit(slot);
    const Cells c = cover(lo, hi);
    if (c.large) {
      // A query larger than the grid's comfort: every listed entry.
      for (const Cell& cell : cells_)
        for (int slot : cell.entries) visit(slot);
      return;
    }
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z = c.z0; z <= c.z1; ++z)
        if (const int32_t cell = find(key(x, z)); cell != kEmpty)
          for (int slot : cells_[cell].entries) visit(slot);
  }
  void clear();

 private:
  static constexpr int kMaxCells = 64;
  static constexpr int32_t kEmpty = -1;
  struct Bucket {
    int64_t key = 0;
    int32_t cell = kEmpty;  // index into cells_
  };
  struct Cell {
    int64_t key = 0;
    std::vector<int> entries;  // empty while the cell waits in freeCells_
  };

  Cells cover(Vec3 lo, Vec3 hi) const;
  static int64_t key(int x, int z) {
    return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(z));
  }
  size_t home(int64_t k) const;
  int32_t find(int64_t k) const;  // the cell listed under k, or kEmpty
  std::vector<int>& findOrAdd(int64_t k);
  void drop(int64_t k);  // forgets an emptied cell
  void grow();

  float asked_ = 8;  // the size last set, before the lower bound
  float cell_ = 8;
  float inverse_ = 0.125f;  // 1 / cell_ when that is exact (a power of two), else 0
  std::vector<Bucket> table_;  // power-of-two size, at most half full
  unsigned shift_ = 64;        // 64 - log2(table size)
  size_t used_ = 0;
  std::vector<Cell> cells_;
  std::vector<int32_t> freeCells_;  // emptied cells, their lists' memory kept for reuse
  std::vector<int> large_;
};

}  // namespace gw

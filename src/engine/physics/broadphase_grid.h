#pragma once
// A uniform grid over the ground plane (x, z): each collider is listed in the cells its bounds
// cover; very large ones go to a short list that every query sees.
#include <cstdint>
#include <unordered_map>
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

  void setCellSize(float s) { cell_ = s > 0.01f ? s : 0.01f; }
  // Lists (or moves) an entry to the cells of these bounds.
  void update(int slot, Cells& where, Vec3 lo, Vec3 hi);
  void erase(int slot, Cells& where);
  // Appends the entries that may overlap these bounds (unsorted, with repeats).
  void query(Vec3 lo, Vec3 hi, std::vector<int>& out) const;
  void clear();

 private:
  static constexpr int kMaxCells = 64;
  Cells cover(Vec3 lo, Vec3 hi) const;
  static int64_t key(int x, int z) {
    return (static_cast<int64_t>(x) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(z));
  }
  float cell_ = 8;
  std::unordered_map<int64_t, std::vector<int>> cells_;
  std::vector<int> large_;
};

}  // namespace gw

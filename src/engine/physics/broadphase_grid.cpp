#include "engine/physics/broadphase_grid.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {
void removeValue(std::vector<int>& v, int x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}
int cellOf(float v, float cell) {
  float c = std::floor(v / cell);
  // Far-off or broken coordinates clamp into a finite range instead of overflowing.
  if (!(c > -1e6f)) return -1000000;
  if (c > 1e6f) return 1000000;
  return static_cast<int>(c);
}
}  // namespace

BroadphaseGrid::Cells BroadphaseGrid::cover(Vec3 lo, Vec3 hi) const {
  Cells c;
  c.x0 = cellOf(lo.x, cell_);
  c.z0 = cellOf(lo.z, cell_);
  c.x1 = cellOf(hi.x, cell_);
  c.z1 = cellOf(hi.z, cell_);
  int64_t n = (static_cast<int64_t>(c.x1) - c.x0 + 1) * (static_cast<int64_t>(c.z1) - c.z0 + 1);
  c.large = n > kMaxCells || n <= 0;
  return c;
}

void BroadphaseGrid::update(int slot, Cells& where, Vec3 lo, Vec3 hi) {
  Cells next = cover(lo, hi);
  if (where.listed && next.large == where.large &&
      (next.large ||
       (next.x0 == where.x0 && next.z0 == where.z0 && next.x1 == where.x1 && next.z1 == where.z1)))
    return;
  erase(slot, where);
  if (next.large) {
    large_.push_back(slot);
  } else {
    for (int x = next.x0; x <= next.x1; ++x)
      for (int z = next.z0; z <= next.z1; ++z) cells_[key(x, z)].push_back(slot);
  }
  next.listed = true;
  where = next;
}

void BroadphaseGrid::erase(int slot, Cells& where) {
  if (!where.listed) return;
  if (where.large) {
    removeValue(large_, slot);
  } else {
    for (int x = where.x0; x <= where.x1; ++x)
      for (int z = where.z0; z <= where.z1; ++z) {
        auto it = cells_.find(key(x, z));
        if (it == cells_.end()) continue;
        removeValue(it->second, slot);
        if (it->second.empty()) cells_.erase(it);
      }
  }
  where.listed = false;
}

void BroadphaseGrid::query(Vec3 lo, Vec3 hi, std::vector<int>& out) const {
  out.insert(out.end(), large_.begin(), large_.end());
  Cells c = cover(lo, hi);
  if (c.large) {
    // A query larger than the grid's comfort: every listed entry.
    for (auto& [k, v] : cells_) out.insert(out.end(), v.begin(), v.end());
    return;
  }
  for (int x = c.x0; x <= c.x1; ++x)
    for (int z = c.z0; z <= c.z1; ++z) {
      auto it = cells_.find(key(x, z));
      if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
}

void BroadphaseGrid::clear() {
  cells_.clear();
  large_.clear();
}

}  // namespace gw

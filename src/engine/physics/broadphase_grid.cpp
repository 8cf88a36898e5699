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

// floor(q) as an int for each q = coordinate / cell size, clamped so far-off or broken
// coordinates stay in a finite range: -1e6 for NaN and below, 1e6 above. Inside the clamp q is
// well within int range, so truncating and stepping down for negative fractions gives floor's
// value without a library call. Selects, not branches: a cover's four corners go through as
// one vector.
void cellsOf(float (&q)[4], int (&cell)[4]) {
  for (float& v : q) v = v > -1e6f ? v : -1e6f;
  for (float& v : q) v = v > 1e6f ? 1e6f : v;
  for (int k = 0; k < 4; ++k) cell[k] = static_cast<int>(q[k]);
  for (int k = 0; k < 4; ++k) cell[k] -= static_cast<int>(q[k] < static_cast<float>(cell[k]));
}
}  // namespace

void BroadphaseGrid::setCellSize(float s) {
  if (s == asked_) return;  // set before every step
  asked_ = s;
  cell_ = s > 0.01f ? s : 0.01f;
  int exponent = 0;
  inverse_ = std::frexp(cell_, &exponent) == 0.5f ? std::ldexp(1.0f, 1 - exponent) : 0;
}

BroadphaseGrid::Cells BroadphaseGrid::cover(Vec3 lo, Vec3 hi) const {
  float q[4] = {lo.x, lo.z, hi.x, hi.z};
  // Dividing by a power of two is exact, so multiplying by its inverse gives the same quotient.
  if (inverse_ != 0) {
    for (float& v : q) v *= inverse_;
  } else {
    for (float& v : q) v /= cell_;
  }
  int cell[4];
  cellsOf(q, cell);
  Cells c;
  c.x0 = cell[0];
  c.z0 = cell[1];
  c.x1 = cell[2];
  c.z1 = cell[3];
  int64_t n = (static_cast<int64_t>(c.x1) - c.x0 + 1) * (static_cast<int64_t>(c.z1) - c.z0 + 1);
  c.large = n > kMaxCells || n <= 0;
  return c;
}

size_t BroadphaseGrid::home(int64_t k) const {
  return static_cast<size_t>((static_cast<uint64_t>(k) * 0x9E3779B97F4A7C15ull) >> shift_);
}

int32_t BroadphaseGrid::find(int64_t k) const {
  if (table_.empty()) return kEmpty;
  const size_t mask = table_.size() - 1;
  for (size_t i = home(k);; i = (i + 1) & mask) {
    const Bucket& b = table_[i];
    if (b.cell == kEmpty || b.key == k) return b.cell;
  }
}

std::vector<int>& BroadphaseGrid::findOrAdd(int64_t k) {
  if ((used_ + 1) * 2 > table_.size()) grow();
  const size_t mask = table_.size() - 1;
  size_t i = home(k);
  for (; table_[i].cell != kEmpty; i = (i + 1) & mask)
    if (table_[i].key == k) return cells_[table_[i].cell].entries;
  int32_t cell;
  if (!freeCells_.empty()) {
    cell = freeCells_.back();
    freeCells_.pop_back();
  } else {
    cell = static_cast<int32_t>(cells_.size());
    cells_.emplace_back();
  }
  cells_[cell].key = k;
  table_[i] = {k, cell};
  ++used_;
  return cells_[cell].entries;
}

void BroadphaseGrid::drop(int64_t k) {
  const size_t mask = table_.size() - 1;
  size_t i = home(k);
  while (table_[i].key != k || table_[i].cell == kEmpty) i = (i + 1) & mask;
  freeCells_.push_back(table_[i].cell);
  --used_;
  // Close the gap: pull back every later bucket of the run whose home is at or before it.
  for (size_t j = (i + 1) & mask; table_[j].cell != kEmpty; j = (j + 1) & mask) {
    const size_t h = home(table_[j].key);
    if (((j - h) & mask) >= ((j - i) & mask)) {
      table_[i] = table_[j];
      i = j;
    }
  }
  table_[i] = Bucket{};
}

void BroadphaseGrid::grow() {
  std::vector<Bucket> old;
  old.swap(table_);
  const size_t size = std::max<size_t>(64, old.size() * 2);
  table_.assign(size, Bucket{});
  shift_ = 64;
  for (size_t s = size; s > 1; s >>= 1) --shift_;
  const size_t mask = size - 1;
  for (const Bucket& b : old) {
    if (b.cell == kEmpty) continue;
    size_t i = home(b.key);
    while (table_[i].cell != kEmpty) i = (i + 1) & mask;
    table_[i] = b;
  }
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
      for (int z = next.z0; z <= next.z1; ++z) findOrAdd(key(x, z)).push_back(slot);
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
        const int64_t k = key(x, z);
        const int32_t cell = find(k);
        if (cell == kEmpty) continue;
        removeValue(cells_[cell].entries, slot);
        if (cells_[cell].entries.empty()) drop(k);
      }
  }
  where.listed = false;
}

void BroadphaseGrid::query(Vec3 lo, Vec3 hi, std::vector<int>& out) const {
  forEachNear(lo, hi, [&](int slot) { out.push_back(slot); });
}

void BroadphaseGrid::clear() {
  table_.clear();
  shift_ = 64;
  used_ = 0;
  cells_.clear();
  freeCells_.clear();
  large_.clear();
}

}  // namespace gw

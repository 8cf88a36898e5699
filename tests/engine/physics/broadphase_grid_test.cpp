#include "engine/physics/broadphase_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace gw {
namespace {

// What the grid promises, worked out the slow way: an entry is found by a query when the cells
// of their bounds (floor of coordinate / cell size, clamped at a million) meet, when either
// covers more than 64 cells, or when the entry's cover is empty or broken.
struct Span {
  long x0, z0, x1, z1;
  bool large;
};
long cellOf(float v, float cell) {
  const float c = std::floor(v / cell);
  if (!(c > -1e6f)) return -1000000;
  if (c > 1e6f) return 1000000;
  return static_cast<long>(c);
}
Span spanOf(Vec3 lo, Vec3 hi, float cell) {
  Span s{cellOf(lo.x, cell), cellOf(lo.z, cell), cellOf(hi.x, cell), cellOf(hi.z, cell), false};
  const long n = (s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1);
  s.large = n > 64 || n <= 0;
  return s;
}
bool meet(const Span& a, const Span& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

// Coordinates that hit the rounding cases: exact cell edges, just either side, negative
// fractions, far-off and broken values.
float pick(std::mt19937& rng, float cell) {
  static const float special[] = {0.0f,     -0.0f,   1e-30f,  -1e-30f,  1e7f,
                                  -1e7f,    -7.99e6f, 7.99e6f, std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
  const int kind = std::uniform_int_distribution<int>(0, 19)(rng);
  const int k = std::uniform_int_distribution<int>(-12, 12)(rng);
  if (kind == 0) return special[std::uniform_int_distribution<int>(0, 10)(rng)];
  if (kind < 5) return k * cell;
  if (kind < 8) return std::nextafter(k * cell, kind % 2 ? 1e9f : -1e9f);
  return std::uniform_real_distribution<float>(-100, 100)(rng);
}

class GridCase : public ::testing::TestWithParam<float> {};

TEST_P(GridCase, FindsExactlyWhatSharesACellAcrossMovesAndRemovals) {
  BroadphaseGrid grid;
  grid.setCellSize(GetParam());
  const float cell = std::max(GetParam(), 0.01f);  // the grid's smallest
  std::mt19937 rng(20261224);
  constexpr int kSlots = 300;
  std::vector<BroadphaseGrid::Cells> where(kSlots);
  std::vector<bool> listed(kSlots, false);
  std::vector<Span> spans(kSlots);
  auto bounds = [&](Vec3& lo, Vec3& hi) {
    lo = {pick(rng, cell), 0, pick(rng, cell)};
    // Mostly small boxes, some spanning many cells.
    const float w = std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? 120.0f : 6.0f;
    hi = lo + Vec3{std::uniform_real_distribution<float>(0, w)(rng), 1,
                   std::uniform_real_distribution<float>(0, w)(rng)};
  };
  for (int round = 0; round < 4000; ++round) {
    const int slot = std::uniform_int_distribution<int>(0, kSlots - 1)(rng);
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
      grid.erase(slot, where[slot]);
      listed[slot] = false;
    } else {
      Vec3 lo, hi;
      bounds(lo, hi);
      grid.update(slot, where[slot], lo, hi);
      listed[slot] = true;
      spans[slot] = spanOf(lo, hi, cell);
    }
    if (round % 20 != 0) continue;
    Vec3 lo, hi;
    bounds(lo, hi);
    const Span q = spanOf(lo, hi, cell);
    std::set<int> expected;
    for (int i = 0; i < kSlots; ++i)
      if (listed[i] && (spans[i].large || q.large || meet(spans[i], q))) expected.insert(i);
    std::vector<int> found;
    grid.query(lo, hi, found);
    ASSERT_EQ(std::set<int>(found.begin(), found.end()), expected) << "round " << round;
  }
  grid.clear();
  std::vector<int> none;
  grid.query({-1e9f, 0, -1e9f}, {1e9f, 1, 1e9f}, none);
  EXPECT_TRUE(none.empty());
}

// A power-of-two cell (the default), one that is not, and one below the grid's smallest.
INSTANTIATE_TEST_SUITE_P(CellSizes, GridCase, ::testing::Values(8.0f, 3.7f, 0.001f));

}  // namespace
}  // namespace gw

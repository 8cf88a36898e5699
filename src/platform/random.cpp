/*
 * Draws all integers from one function-local Mersenne Twister, so seed() restarts the sequence for
 * every later range() call.
 */
#include "platform/random.h"

#include <chrono>
#include <random>

namespace gw::random {
namespace {
std::mt19937& generator() {
  static std::mt19937 g(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return g;
}
}  // namespace

void seed(uint32_t s) { generator().seed(s); }

int range(int minInclusive, int maxExclusive) {
  // The distribution includes both its bounds, hence the - 1 below, and needs them in order:
  // range(0, 3) yields 0, 1 or 2.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(generator());
}

}  // namespace gw::random

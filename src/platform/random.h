#pragma once
// The game's one random generator (uniform integers). Seeded from the clock at start; tests
// and reproducible runs seed it themselves. Main thread only.
#include <cstdint>

namespace gw::random {

void seed(uint32_t s);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);

}  // namespace gw::random

#pragma once
// A key of N floats compared bit for bit, for maps that merge equal corners: nothing is equal
// that would not give the same vertex (a caller that wants -0 and +0 as one folds them first).
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gw {

template <int N>
struct FloatBitsKey {
  uint32_t bits[N];

  explicit FloatBitsKey(const float (&values)[N]) { std::memcpy(bits, values, sizeof bits); }
  bool operator==(const FloatBitsKey& o) const {
    return std::memcmp(bits, o.bits, sizeof bits) == 0;
  }

  struct Hash {
    size_t operator()(const FloatBitsKey& k) const {
      uint64_t h = 1469598103934665603ull;
      for (uint32_t b : k.bits) h = (h ^ b) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };
};

}  // namespace gw

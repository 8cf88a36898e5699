#pragma once
// Equality bit for bit, for values kept to skip a computation whose inputs did not change:
// unlike ==, it tells -0 from +0 and sees a NaN equal to itself, as the computation would.
// For floats and structs of floats (no padding).
#include <cstring>
#include <type_traits>

namespace gw {

template <class T>
bool sameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace gw

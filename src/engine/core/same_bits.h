#pragma once
// Equality bit for bit, for values kept to skip a computation whose inputs did not change:
// unlike ==, it tells -0 from +0 and sees a NaN equal to itself, as the computation would.
// For floats and structs of floats (no padding).
#include <cstring>
#include <optional>
#include <type_traits>

namespace gw {

template <class T>
bool sameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The last result made and the input it was made from: asked again with the same bits, it
// hands out what it kept; other bits (a -0 for a +0 too) make it again.
template <class In, class Out>
class KeptResult {
 public:
  template <class Make>
  const Out& get(const In& in, Make&& make) {
    if (!kept_ || !sameBits(kept_->in, in)) kept_.emplace(Kept{in, make()});
    return kept_->out;
  }
  void reset() { kept_.reset(); }

 private:
  struct Kept {
    In in;
    Out out;
  };
  std::optional<Kept> kept_;
};

}  // namespace gw

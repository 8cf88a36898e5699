/*
 * Holds the reset callbacks that Shared values register and runs them in order of registration.
 */
#include "engine/core/class_state.h"

#include <vector>

namespace gw {
namespace {
// A function-local static, so it is ready even for a Shared that registers during static
// initialisation.
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

namespace detail {
void registerClassStateReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }
}  // namespace detail

void resetClassState() {
  for (auto& r : resets()) r();
}

}  // namespace gw

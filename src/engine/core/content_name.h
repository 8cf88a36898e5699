#pragma once
// Scene and prefab names come from flags, scripts and scene files. A name is only a name: it is
// looked up under the content root's scenes/ (or scenes/prefabs/) and can never reach a file
// elsewhere, nor a prefab through the scene folder.
#include <string>
#include <string_view>

namespace gw {

inline constexpr std::size_t kMaxContentNameChars = 128;

// Empty when `name` is a usable scene or prefab name, else why not.
std::string contentNameError(std::string_view name);

}  // namespace gw

#pragma once
// What the scene loader accepts at most. Shipped scenes stay far below each of these (the main
// menu: about 0.3 MB, a few thousand objects, nesting in the tens); the limits are there so a
// damaged or hostile file ends in an error instead of exhausting the stack, memory or time.
#include <cstddef>

namespace gw::scene_limits {

// One scene or prefab file, and everything one load reads from disk.
inline constexpr std::size_t kMaxFileBytes = 8u << 20;
inline constexpr std::size_t kMaxLoadBytes = 32u << 20;
// JSON values nested inside each other (arrays and objects), checked while parsing.
inline constexpr int kMaxValueDepth = 200;
// Objects nested as children, counted across prefab boundaries.
inline constexpr int kMaxObjectDepth = 64;
// Prefabs placed inside prefabs.
inline constexpr int kMaxPrefabDepth = 8;
// Objects one load creates, prefabs expanded.
inline constexpr std::size_t kMaxObjects = 50000;
// JSON values one load reads, each prefab counted once per placement: bounds the work a small
// file can ask for by placing a large prefab many times.
inline constexpr std::size_t kMaxExpandedValues = 4u << 20;

}  // namespace gw::scene_limits

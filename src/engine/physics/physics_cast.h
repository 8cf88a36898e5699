#pragma once
// Sweeps a sphere along a ray through the static solids: colliders that are neither triggers
// nor moved by a body, and the world's ground plane. A camera uses it to stay out of buildings
// and the ground. Boxes are swept as boxes grown by the radius (a hair generous at their
// corners), and a shape that already holds the start is skipped, so a cast from inside a
// machine's own box looks past it. The solids are those of the physics world as of its last
// step; an engine with no physics world has none, and no ground.
#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/same_bits.h"

namespace gw {

class Collider;
class Engine;

struct CastHit {
  float distance = 0;                  // along the direction, to where the sphere's centre stops
  Vec3 point;                          // the sphere's centre there
  Vec3 normal;                         // of the surface it met, pointing back towards the start
  const Collider* collider = nullptr;  // null for the ground
};

// The first static solid met within maxDistance, or nothing. A direction of zero length, a
// negative radius or distance, or a value that is not finite casts nothing.
std::optional<CastHit> castSphere(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                                  float radius);

// castSphere for one caller that casts the same sweep again and again: the last answer is kept
// and handed back while the sweep, the world's still solids and its ground are bit for bit the
// same. Its hit's collider is then still in the world. Keep one per call site: two sweeps
// taking turns would push each other out.
class SphereCastMemo {
 public:
  std::optional<CastHit> cast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                              float radius);

 private:
  struct Key {  // no padding, so it compares bit for bit
    const void* world;
    uint64_t stillVersion;
    Vec3 origin, direction;
    float maxDistance, radius, groundHeight;
    uint32_t ground;
  };
  KeptResult<Key, std::optional<CastHit>> kept_;
};

}  // namespace gw

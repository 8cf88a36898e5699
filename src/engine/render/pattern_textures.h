#pragma once
// The surface patterns as textures, made here by code: each pattern is one layer of a texture
// array, tiling seamlessly, so the GPU can build mipmaps and filter them. Far ground then
// fades to its average colour instead of shimmering, as a per-pixel procedural pattern did.
//
// A layer holds a colour multiplier (stored halved, so 0..2 fits in a byte): the surface
// colour is the material's colour times twice the texel.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace gw {

constexpr int kPatternCount = static_cast<int>(Pattern::Glow) + 1;

// How a pattern's layer lies on a surface: pattern units per metre of surface, and how many
// units one repeat of the texture spans along each axis (a checker of 1-unit squares repeats
// every 2 units).
struct PatternTiling {
  float unitsPerMetre = 1;
  Vec2 repeatUnits{1, 1};
};
PatternTiling patternTiling(Pattern p);

// One layer, size x size RGBA texels, rows from v = 0. Pure and deterministic: the same
// pattern gives the same bytes on every machine.
std::vector<uint8_t> buildPatternLayer(Pattern p, int size);

}  // namespace gw

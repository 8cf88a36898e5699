/*
 * Paints a pattern as a square RGBA layer of colour multipliers. buildPatternLayer visits each
 * pixel, scales its place in the layer to pattern units with patternTiling, asks texel for the
 * multiplier and packs it with encode. The noise comes from hashing cell coordinates with a seed
 * and keeps no state, so the same pattern and size give the same bytes.
 */
#include "engine/render/pattern_textures.h"

#include <algorithm>
#include <cmath>

namespace gw {
namespace {

uint32_t hash3(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
               seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// The low 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both 0 and 1 reachable.
float hash01(int x, int y, uint32_t seed) { return float(hash3(x, y, seed) & 0xffffff) / 16777215.0f; }

// The remainder of a negative number is negative in C++, hence the second step: wrap(-1, 6) goes
// -1, 5, 5.
int wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise on a lattice of `period` cells across the layer; it wraps, so the layer tiles.
float tileNoise(float u, float v, int period, uint32_t seed) {
  float x = u * float(period), y = v * float(period);
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  // Eases the blend so its slope is 0 at the cell borders; a straight blend would show creases
  // along the lattice.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int dx, int dy) {
    // With a period of 6, the last cell's right-hand corner is 6, which wraps to 0 and so matches
    // the layer's left edge.
    return hash01(wrap(ix + dx, period), wrap(iy + dy, period), seed);
  };
  float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return top + (bottom - top) * fy;
}

// Octaves of tileNoise from `period` up, each twice as fine and half as strong; 0..1.
float tileFbm(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o) {
    // Doubling keeps the period whole, so every octave still tiles: from 5, four octaves run at 5,
    // 10, 20 and 40. Their weights add up to 1.875, which the division at the end takes out.
    sum += tileNoise(u, v, period << o, seed + uint32_t(o) * 101u) * amp;
    weight += amp;
    amp *= 0.5f;
  }
  return sum / weight;
}

struct Stone {
  float nearest = 1e9f, second = 1e9f;
  uint32_t id = 0;
};

// Jittered cells across the layer (wrapping): the nearest and second-nearest cell centres, so
// a stone's face and the gaps between stones can be told apart.
Stone stones(float u, float v, int cells, uint32_t seed) {
  float x = u * float(cells), y = v * float(cells);
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  Stone s;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int cx = ix + dx, cy = iy + dy;
      int wx = wrap(cx, cells), wy = wrap(cy, cells);
      // The jitter is hashed from the wrapped cell but placed at the unwrapped one. With 48 cells,
      // the neighbour right of cell 47 has the jitter of cell 0 yet sits at 48, so distances stay
      // true across the edge.
      float px = float(cx) + 0.15f + 0.7f * hash01(wx, wy, seed);
      float py = float(cy) + 0.15f + 0.7f * hash01(wx, wy, seed + 7);
      float d = std::hypot(px - x, py - y);
      if (d < s.nearest) {
        // The old nearest becomes the second before it is overwritten.
        s.second = s.nearest;
        s.nearest = d;
        s.id = hash3(wx, wy, seed + 13);
      } else if (d < s.second) {
        s.second = d;
      }
    }
  return s;
}

float fract(float x) { return x - std::floor(x); }

struct Rgb {
  float r, g, b;
};
Rgb grey(float f) { return {f, f, f}; }

// The multiplier at (u, v) in 0..1 of one repeat; (qx, qy) are the same in pattern units.
Rgb texel(Pattern p, float u, float v, float qx, float qy, int px, int py) {
  switch (p) {
    case Pattern::None:
    case Pattern::Glow:
      break;
    case Pattern::Stripes:  // 1-unit stripes across x
      return grey(fract(qx) < 0.5f ? 1.0f : 0.6f);
    case Pattern::Checker:
      // qx and qy are not negative here, so the remainder is 0 or 1.
      return grey((int(std::floor(qx)) + int(std::floor(qy))) % 2 == 0 ? 1.0f : 0.75f);
    case Pattern::Tread: {  // bars across, one per unit, broken by a groove along
      // The groove comes once in two units across, which is why this pattern's repeat is 2 wide.
      bool bar = fract(qy) >= 0.55f && fract(qx * 0.5f) >= 0.12f;
      return grey(bar ? 0.4f : 1.0f);
    }
    case Pattern::Road:
    case Pattern::Asphalt: {
      float f = 0.85f + 0.15f * tileNoise(u, v, 24, 11) + 0.06f * (hash01(px, py, 12) - 0.5f);
      // About 1.5% of the pixels. The hash takes pixel numbers, so the grain gets finer as the
      // layer gets larger.
      if (hash01(px, py, 13) > 0.985f) f += 0.18f;  // pale stones in the mix
      return grey(f);
    }
    case Pattern::Grass: {
      float n = tileNoise(u, v, 6, 21) * 0.6f + tileNoise(u, v, 32, 22) * 0.3f +
                hash01(px, py, 23) * 0.1f;
      float f = 0.75f + 0.5f * n;
      float dry = tileFbm(u, v, 4, 2, 24) - 0.5f;  // yellower patches
      return {f * (1 + 0.25f * dry), f, f * (1 - 0.2f * dry)};
    }
    case Pattern::Sand: {
      float ripple =
          std::sin(2 * kPi * 5 * u + tileNoise(u, v, 6, 31) * 6) * 0.5f + 0.5f;
      return grey(0.88f + 0.08f * ripple + 0.08f * hash01(px, py, 32));
    }
    case Pattern::Dirt: {
      float n = tileFbm(u, v, 5, 4, 41);
      float f = 0.7f + 0.45f * n;
      if (tileNoise(u, v, 40, 42) > 0.82f) f *= 0.82f;  // clods
      f += 0.08f * (hash01(px, py, 43) - 0.5f);
      if (hash01(px, py, 44) > 0.99f) f += 0.25f;  // pebbles
      float wet = tileNoise(u, v, 3, 45) - 0.5f;
      return {f * (1 + 0.1f * wet), f, f * (1 - 0.15f * wet)};
    }
    case Pattern::Gravel: {
      Stone s = stones(u, v, 48, 51);
      // Midway between two stones both distances are equal and this is 0, which darkens the gap to
      // 0.45 of the tone; it reaches 1 once they differ by a sixth of a cell.
      float gap = std::clamp((s.second - s.nearest) * 6, 0.0f, 1.0f);
      float tone = 0.75f + 0.5f * float(s.id & 0xff) / 255.0f;
      // Takes the next eight bits of the id, so a stone's warmth does not follow its tone.
      float warm = float((s.id >> 8) & 0xff) / 255.0f - 0.5f;
      float f = tone * (0.45f + 0.55f * gap) * (0.9f + 0.2f * (1 - s.nearest));
      return {f * (1 + 0.15f * warm), f, f * (1 - 0.15f * warm)};
    }
    case Pattern::Concrete: {
      float f = 0.9f + 0.1f * tileFbm(u, v, 8, 3, 61) + 0.04f * (hash01(px, py, 62) - 0.5f);
      // Slab joints along the repeat's edges.
      float edge = std::min({u, 1 - u, v, 1 - v});
      // The outermost pixel centre lies at 0.5 / size, so the joint shows only in layers more than
      // 125 pixels wide.
      if (edge < 0.004f) f *= 0.7f;
      return grey(f);
    }
    case Pattern::Hazard:  // stripes at 45 degrees, two per unit
      return grey(fract(qx + qy) < 0.5f ? 1.0f : 0.12f);
  }
  return grey(1);
}

// Halves the range so that multipliers up to 2 fit a byte: 1 becomes 128, and 2 or more becomes
// 255.
uint8_t encode(float f) { return static_cast<uint8_t>(std::clamp(std::lround(f * 127.5f), 0L, 255L)); }

}  // namespace

// A pattern drawn in pattern units must fit its repeat a whole number of times or a seam shows:
// the checker needs 2 by 2 to hold a light and a dark square each way.
PatternTiling patternTiling(Pattern p) {
  switch (p) {
    case Pattern::None:
    case Pattern::Glow:
    case Pattern::Stripes:
    case Pattern::Hazard:
      return {1, {1, 1}};
    case Pattern::Checker:
      return {1, {2, 2}};
    case Pattern::Tread:  // bars 0.35 m apart
      return {1 / 0.35f, {2, 1}};
    case Pattern::Road:
    case Pattern::Asphalt:
    case Pattern::Concrete:
    case Pattern::Gravel:
      return {1, {4, 4}};
    case Pattern::Grass:
    case Pattern::Sand:
    case Pattern::Dirt:
      return {1, {8, 8}};
  }
  return {};
}

std::vector<uint8_t> buildPatternLayer(Pattern p, int size) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  const PatternTiling t = patternTiling(p);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres, so u and v stay strictly between 0 and 1.
      float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
      Rgb c = texel(p, u, v, u * t.repeatUnits.x, v * t.repeatUnits.y, x, y);
      uint8_t* o = &out[(static_cast<size_t>(y) * size + x) * 4];
      o[0] = encode(c.r);
      o[1] = encode(c.g);
      o[2] = encode(c.b);
      o[3] = 255;
    }
  return out;
}

}  // namespace gw

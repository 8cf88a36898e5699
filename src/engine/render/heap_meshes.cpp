// Rocks and heaps: shapes with no straight line in them, made from a seed so a handful of
// meshes gives a site its variety (each one drawn many times at other sizes and turns).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/media/mesh_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_writer.h"

namespace gw::meshes {
namespace {

using detail::Writer;

// Our own generator, not <random>'s distributions: those differ between standard libraries,
// and a seed must give the same stone on the desktop and in the browser.
class Dice {
 public:
  Dice(int seed, uint64_t salt) : state_(uint64_t(uint32_t(seed)) * 0x9E3779B97F4A7C15ull ^ salt) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float between(float lo, float hi) {
    return lo + (hi - lo) * float(next() >> 40) / float(1u << 24);
  }
  Vec3 direction() {
    float y = between(-1, 1), a = between(0, 2 * kPi), r = std::sqrt(std::max(0.0f, 1 - y * y));
    return {r * std::cos(a), y, r * std::sin(a)};
  }

 private:
  uint64_t state_;
};

void checkSeed(int seed, float roughness) {
  if (seed < 0) throw std::invalid_argument("seed must not be negative");
  if (!(roughness >= 0 && roughness <= 1)) throw std::invalid_argument("roughness must be 0..1");
}

// Moves and stretches the points so they span exactly `lo`..`hi` on every axis.
void fitBox(std::vector<Vec3>& p, Vec3 lo, Vec3 hi) {
  Vec3 mn = p[0], mx = p[0];
  for (const Vec3& q : p) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y), std::min(mn.z, q.z)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y), std::max(mx.z, q.z)};
  }
  const Vec3 span = mx - mn, want = hi - lo;
  for (Vec3& q : p)
    q = {lo.x + (q.x - mn.x) * want.x / span.x, lo.y + (q.y - mn.y) * want.y / span.y,
         lo.z + (q.z - mn.z) * want.z / span.z};
}

// A ball of triangles: an icosahedron with each face cut into four, its corners on the unit
// sphere. Few enough corners that a stone reads as chipped, not rounded.
struct Ball {
  std::vector<Vec3> dirs;
  std::vector<std::array<int, 3>> faces;  // counter-clockwise seen from outside
};

Ball geodesicBall() {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  Ball b;
  for (Vec3 v : {Vec3{-1, t, 0}, Vec3{1, t, 0}, Vec3{-1, -t, 0}, Vec3{1, -t, 0}, Vec3{0, -1, t},
                 Vec3{0, 1, t}, Vec3{0, -1, -t}, Vec3{0, 1, -t}, Vec3{t, 0, -1}, Vec3{t, 0, 1},
                 Vec3{-t, 0, -1}, Vec3{-t, 0, 1}})
    b.dirs.push_back(v.normalized());
  b.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  std::map<std::pair<int, int>, int> middle;
  auto mid = [&](int a, int c) {
    auto key = std::minmax(a, c);
    auto [it, added] = middle.try_emplace({key.first, key.second}, 0);
    if (added) {
      it->second = int(b.dirs.size());
      b.dirs.push_back((b.dirs[size_t(a)] + b.dirs[size_t(c)]).normalized());
    }
    return it->second;
  };
  std::vector<std::array<int, 3>> finer;
  for (auto [a, c, e] : b.faces) {
    int ab = mid(a, c), bc = mid(c, e), ca = mid(e, a);
    finer.insert(finer.end(), {{a, ab, ca}, {c, bc, ab}, {e, ca, bc}, {ab, bc, ca}});
  }
  b.faces = std::move(finer);
  return b;
}

// The height (0..1) of a heap's outline at a part of its radius: a straight flank, as sand
// slides to one angle, up to a crest that rounds off over the middle.
float heapHeight(float reach) {
  constexpr float kCrest = 0.45f;  // where the rounding starts
  const float h = reach > kCrest ? 1 - reach : 1 - kCrest / 2 - reach * reach / (2 * kCrest);
  return h / (1 - kCrest / 2);
}

const Ball& ball() {
  static const Ball b = geodesicBall();
  return b;
}

}  // namespace

MeshData rock(int seed, float roughness) {
  checkSeed(seed, roughness);
  const Ball& b = ball();
  Dice dice(seed, 0x524F434Bull);
  // Broad bumps: a few waves across the ball.
  struct Wave {
    Vec3 dir;
    float frequency, phase, weight;
  };
  Wave waves[3];
  float weights = 0;
  for (Wave& w : waves) {
    w = {dice.direction(), dice.between(1.2f, 3.2f), dice.between(0, 2 * kPi),
         dice.between(0.5f, 1)};
    weights += w.weight;
  }
  // Chips: flat planes through the ball. The underside is one of them, so the stone lies flat.
  struct Cut {
    Vec3 normal;
    float distance;
  };
  std::vector<Cut> cuts{{{0, -1, 0}, dice.between(0.5f, 0.62f)}};
  const int chips = 7 + int(dice.next() % 4);
  for (int i = 0; i < chips; ++i) cuts.push_back({dice.direction(), dice.between(0.56f, 0.8f)});

  // Every corner moves only along its own direction from the centre, so no face can turn
  // over: the surface stays closed and wound outwards whatever the seed.
  std::vector<Vec3> p(b.dirs.size());
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec3 d = b.dirs[i];
    float bump = 0;
    for (const Wave& w : waves)
      bump += w.weight * std::cos(w.frequency * kPi * dot(d, w.dir) + w.phase);
    float r = 1 + roughness * (0.22f * bump / weights + 0.06f * dice.between(-1, 1));
    for (const Cut& c : cuts) {
      float along = dot(d, c.normal);
      if (along > 1e-3f) r = std::min(r, c.distance / along);
    }
    p[i] = d * r;
  }
  fitBox(p, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
  Writer w;
  for (auto [a, c, e] : b.faces) {
    const Vec3 pa = p[size_t(a)], pc = p[size_t(c)], pe = p[size_t(e)];
    w.flatTriangle(pa, pc, pe, cross(pc - pa, pe - pa));
  }
  return w.take();
}

MeshData pile(int seed, float roughness, int segments) {
  checkSeed(seed, roughness);
  if (segments != 0 && (segments < 3 || segments > kMaxShapeSegments))
    throw std::invalid_argument("segments must be 0 or 3.." + std::to_string(kMaxShapeSegments));
  const int n = segments > 0 ? segments : 20;
  // Rings from the foot in, as parts of the heap's radius; the crest is one point above the
  // last.
  constexpr float kReach[] = {1, 0.84f, 0.68f, 0.53f, 0.39f, 0.26f, 0.13f};
  constexpr int kRingCount = int(std::size(kReach));
  float heights[kRingCount + 1];
  for (int i = 0; i < kRingCount; ++i) heights[i] = heapHeight(kReach[i]);
  heights[kRingCount] = 1;
  Dice dice(seed, 0x50494C45ull);
  // Lumps: waves around the heap (whole numbers of them, so they meet where they started),
  // drifting with the height.
  struct Wave {
    int around;
    float phase, drift, weight;
  };
  Wave waves[3];
  float weights = 0;
  for (int k = 0; k < 3; ++k) {
    waves[k] = {2 + k + int(dice.next() % 3), dice.between(0, 2 * kPi), dice.between(-3, 3),
                dice.between(0.5f, 1)};
    weights += waves[k].weight;
  }
  auto at = [&](int ring, int j) { return size_t(ring * n + (j % n)); };
  std::vector<Vec3> p(size_t(kRingCount * n) + 2);  // the rings, the crest, the floor's middle
  const size_t crest = p.size() - 2, floor = p.size() - 1;
  for (int i = 0; i < kRingCount; ++i)
    for (int j = 0; j < n; ++j) {
      const float a = 2 * kPi * float(j) / float(n), h = heights[i];
      float lump = 0;
      for (const Wave& w : waves)
        lump += w.weight * std::cos(float(w.around) * a + w.phase + w.drift * h);
      float r = 0.5f * kReach[i] *
                (1 + roughness * (0.24f * lump / weights + 0.08f * dice.between(-1, 1)));
      // Heights stir less than the rings are apart, so no ring rises past the next.
      const float gap = i == 0 ? 0 : std::min(h - heights[i - 1], heights[i + 1] - h);
      float y = h + roughness * 0.3f * gap * dice.between(-1, 1);
      p[at(i, j)] = {r * std::sin(a), y, r * std::cos(a)};
    }
  p[crest] = {roughness * dice.between(-0.03f, 0.03f), 1, roughness * dice.between(-0.03f, 0.03f)};
  p[floor] = {0, 0, 0};
  fitBox(p, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});

  // The flank's triangles (counter-clockwise from outside), then smooth normals from them.
  std::vector<std::array<size_t, 3>> flank;
  for (int i = 0; i + 1 < kRingCount; ++i)
    for (int j = 0; j < n; ++j) {
      flank.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      flank.push_back({at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  for (int j = 0; j < n; ++j)
    flank.push_back({at(kRingCount - 1, j), at(kRingCount - 1, j + 1), crest});
  std::vector<Vec3> normal(p.size());
  for (const auto& t : flank) {
    Vec3 f = cross(p[t[1]] - p[t[0]], p[t[2]] - p[t[0]]);
    for (size_t k : t) normal[k] += f;
  }
  Writer w;
  for (const auto& t : flank) {
    const Vec3 q[3] = {p[t[0]], p[t[1]], p[t[2]]};
    w.triangle({q[0], q[1], q[2]},
               {normal[t[0]].normalized(), normal[t[1]].normalized(), normal[t[2]].normalized()},
               cross(q[1] - q[0], q[2] - q[0]));
  }
  for (int j = 0; j < n; ++j) w.flatTriangle(p[floor], p[at(0, j + 1)], p[at(0, j)], {0, -1, 0});
  return w.take();
}

}  // namespace gw::meshes

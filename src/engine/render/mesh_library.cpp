/*
 * Hands each renderer an index to a mesh built from its parameters, building only when no equal
 * parameters have been met before. idFor hashes the parameters, compares the candidates under that
 * hash with the stored keys, and on a miss builds, measures and appends a new entry. keys_ and
 * entries_ grow in step, so one id indexes both. A failed build is stored as well, with no
 * indices, so that later calls find it and return -1 without trying again.
 */
#include "engine/render/mesh_library.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_builder.h"

namespace gw {
namespace {

// FNV-1a over the parameters' bytes; cheap enough to run for every renderer every frame.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  void add(float f) {
    // same() compares with ==, which takes -0 for 0, so the hashes must agree too or an equal key
    // would be missed.
    if (f == 0) f = 0;  // -0 and 0 make the same mesh
    bytes(&f, sizeof f);
  }
  void add(int i) { bytes(&i, sizeof i); }
};

float radiusOf(const MeshData& d) {
  float r = 0;
  // Eight floats a vertex, the position first; r stays squared until the return.
  for (size_t i = 0; i + 2 < d.vertices.size(); i += 8)
    r = std::max(r, Vec3{d.vertices[i], d.vertices[i + 1], d.vertices[i + 2]}.lengthSq());
  return std::sqrt(r);
}

}  // namespace

// The hash, the stored key and the comparison all take their size from here, so shapes scaled as
// they are drawn share a mesh whatever their size.
Vec3 MeshLibrary::madeSize(const MeshRenderer& r) {
  return r.scaledWhenDrawn() ? Vec3{1, 1, 1} : r.size;
}

// Two renderers that same() calls equal must hash alike, so what it ignores, such as the step of a
// single copy, stays out of here too.
uint64_t MeshLibrary::hashOf(const MeshRenderer& r) {
  Hasher h;
  h.add(int(r.shape));
  const Vec3 size = madeSize(r);
  for (float f : {size.x, size.y, size.z, r.bevel, r.inner, r.roughness}) h.add(f);
  h.add(r.segments);
  h.add(r.count);
  h.add(r.seed);
  // One copy is one copy, whatever the step.
  const int repeat = std::max(r.repeat, 1);
  h.add(repeat);
  if (repeat > 1)
    for (float f : {r.step.x, r.step.y, r.step.z}) h.add(f);
  for (const Vec2& p : r.profile) {
    h.add(p.x);
    h.add(p.y);
  }
  return h.h;
}

bool MeshLibrary::same(const Key& k, const MeshRenderer& r) {
  return k.shape == r.shape && k.size == madeSize(r) && k.bevel == r.bevel && k.inner == r.inner &&
         k.roughness == r.roughness && k.segments == r.segments && k.count == r.count &&
         k.seed == r.seed && k.repeat == std::max(r.repeat, 1) &&
         (k.repeat == 1 || k.step == r.step) && k.profile == r.profile;
}

int MeshLibrary::idFor(const MeshRenderer& r) {
  const uint64_t h = hashOf(r);
  auto [first, last] = byHash_.equal_range(h);
  for (auto it = first; it != last; ++it)
    if (same(keys_[static_cast<size_t>(it->second)], r))
      return entries_[static_cast<size_t>(it->second)].data.indices.empty() ? -1 : it->second;

  Entry e;
  std::string problem = r.shapeProblem();
  if (problem.empty()) {
    try {
      e.data = buildMesh(r);
      e.radius = radiusOf(e.data);
      e.coarse = buildCoarseMeshes(r);
    } catch (const std::invalid_argument& err) {
      problem = err.what();
      // buildCoarseMeshes can throw after the full mesh is made, so that mesh is dropped as well.
      e.data = {};
      e.coarse = {};
    }
  }
  if (!problem.empty() || e.data.indices.empty()) {
    e.problem = problem.empty() ? "the shape has no surface" : problem;
    logError("render: '" + r.object().name() + "' is not drawn: " + e.problem);
  }
  const int id = static_cast<int>(entries_.size());
  keys_.push_back({r.shape, madeSize(r), r.bevel, r.inner, r.roughness, r.segments, r.count, r.seed,
                   std::max(r.repeat, 1), r.step, r.profile});
  // This may move the entries, so a reference got from entry() does not outlast a call that adds
  // one.
  entries_.push_back(std::move(e));
  byHash_.emplace(h, id);
  return entries_.back().data.indices.empty() ? -1 : id;
}

size_t MeshLibrary::prepare(const Engine& engine) {
  size_t built = 0;
  for (const auto& o : engine.objects()) {
    if (o->destroyed()) continue;
    for (const auto& c : o->components())
      if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r && r->madeToMeasure()) {
        idFor(*r);
        // Counts renderers, not meshes: two that share one, or one that failed, still add to it.
        ++built;
      }
  }
  return built;
}

}  // namespace gw

#pragma once
// The built meshes of the renderers' shapes, one per shape and parameters: two dozen wheels of
// one size share one mesh, drawn as instances. A mesh is made the first time a renderer asks
// for it (or when a scene is prepared) and kept while the library lives. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/mesh_renderer.h"
#include "engine/render/mesh.h"

namespace gw {

class Engine;

class MeshLibrary {
 public:
  struct Entry {
    MeshData data;        // empty when the shape could not be built
    float radius = 0;     // of the sphere about the origin that holds every vertex
    std::vector<CoarseMesh> coarse;  // drawn instead when small on screen, coarsest last
    std::string problem;  // why it could not be built
  };

  // The mesh of this renderer's built shape, made on first use; -1 when it cannot be made
  // (logged once per shape and parameters, and then drawn as nothing).
  int idFor(const MeshRenderer& r);
  const Entry& entry(int id) const { return entries_[static_cast<size_t>(id)]; }
  size_t size() const { return entries_.size(); }
  // Makes the meshes of every renderer of the loaded scene, live or not, so that none is made
  // in the middle of play. Returns how many renderers have a built shape.
  size_t prepare(const Engine& engine);

 private:
  struct Key {
    MeshShape shape;
    Vec3 size;
    float bevel, inner, roughness;
    int segments, count, seed, repeat;
    Vec3 step;
    std::vector<Vec2> profile;
  };
  // The size the mesh is made at: a single rock's or pile's is scaled as it is drawn.
  static Vec3 madeSize(const MeshRenderer& r);
  static uint64_t hashOf(const MeshRenderer& r);
  static bool same(const Key& k, const MeshRenderer& r);

  std::unordered_multimap<uint64_t, int> byHash_;
  std::vector<Key> keys_;
  std::vector<Entry> entries_;
};

}  // namespace gw

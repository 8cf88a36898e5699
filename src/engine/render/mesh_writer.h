#pragma once
// The builders' common writer: corners shared by several faces stored once, triangles wound
// to face a given way. Internal to the mesh builders.
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/float_bits_key.h"
#include "engine/render/mesh.h"

namespace gw::meshes::detail {

class Writer {
 public:
  // A corner with this position and normal; corners shared by several faces are stored once,
  // so the renderer shades each only once.
  unsigned short vertex(Vec3 p, Vec3 n) {
    const Corner key({p.x, p.y, p.z, n.x, n.y, n.z});
    auto [it, added] = corners_.try_emplace(key, static_cast<unsigned short>(0));
    if (!added) return it->second;
    if (d_.vertices.size() / 8 >= 65535) {
      corners_.erase(it);
      throw std::invalid_argument("the mesh has more than 65535 vertices");
    }
    d_.vertices.insert(d_.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, 0, 0});
    it->second = static_cast<unsigned short>(d_.vertices.size() / 8 - 1);
    return it->second;
  }
  // A triangle whose face points along `out` (it is flipped if wound the other way); one with
  // no area is left out.
  void triangle(const Vec3 (&p)[3], const Vec3 (&n)[3], Vec3 out) {
    Vec3 f = cross(p[1] - p[0], p[2] - p[0]);
    if (f.lengthSq() < 1e-14f) return;
    const int order[2][3] = {{0, 1, 2}, {0, 2, 1}};
    const int* o = order[dot(f, out) < 0 ? 1 : 0];
    for (int k = 0; k < 3; ++k) d_.indices.push_back(vertex(p[o[k]], n[o[k]]));
  }
  void flatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 out) {
    Vec3 n = cross(b - a, c - a).normalized();
    if (dot(n, out) < 0) n = -n;
    triangle({a, b, c}, {n, n, n}, out);
  }
  // Corners in order around the quad, with their own normals.
  void quad(const Vec3 (&p)[4], const Vec3 (&n)[4], Vec3 out) {
    triangle({p[0], p[1], p[2]}, {n[0], n[1], n[2]}, out);
    triangle({p[0], p[2], p[3]}, {n[0], n[2], n[3]}, out);
  }
  void flatQuad(const Vec3 (&p)[4], Vec3 out) {
    Vec3 n = cross(p[1] - p[0], p[2] - p[0]) + cross(p[2] - p[0], p[3] - p[0]);
    n = n.normalized();
    if (dot(n, out) < 0) n = -n;
    quad(p, {n, n, n, n}, out);
  }
  MeshData take() { return std::move(d_); }

 private:
  using Corner = FloatBitsKey<6>;
  MeshData d_;
  std::unordered_map<Corner, unsigned short, Corner::Hash> corners_;
};

}  // namespace gw::meshes::detail

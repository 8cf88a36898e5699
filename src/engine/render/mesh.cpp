#include "engine/render/mesh.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/float_bits_key.h"

namespace gw {
namespace {

// Enough facets to read as round at the sizes the game shows them; fewer once small on
// screen.
constexpr int kSegments = 20;
constexpr int kCoarseSegments[] = {10, 6};

struct Builder {
  MeshData d;
  unsigned short vertex(Vec3 p, Vec3 n, float u, float v) {
    d.vertices.insert(d.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
    return static_cast<unsigned short>(d.vertices.size() / 8 - 1);
  }
  void quad(unsigned short a, unsigned short b, unsigned short c, unsigned short e) {
    d.indices.insert(d.indices.end(), {a, b, c, a, c, e});
  }
  // A flat face: centre, two half-extent axes (right-handed with the normal so it faces out).
  void face(Vec3 c, Vec3 u, Vec3 v) {
    Vec3 n = cross(u, v).normalized();
    quad(vertex(c - u - v, n, 0, 0), vertex(c + u - v, n, 1, 0), vertex(c + u + v, n, 1, 1),
         vertex(c - u + v, n, 0, 1));
  }
};

void box(Builder& b) {
  const float h = 0.5f;
  b.face({h, 0, 0}, {0, 0, -h}, {0, h, 0});
  b.face({-h, 0, 0}, {0, 0, h}, {0, h, 0});
  b.face({0, h, 0}, {h, 0, 0}, {0, 0, -h});
  b.face({0, -h, 0}, {h, 0, 0}, {0, 0, h});
  b.face({0, 0, h}, {h, 0, 0}, {0, h, 0});
  b.face({0, 0, -h}, {-h, 0, 0}, {0, h, 0});
}

void cylinder(Builder& b, int segments) {
  // Upright along Y; the side's u runs once around. Neighbouring facets share their corners,
  // so each is shaded once.
  const unsigned short top = b.vertex({0, 0.5f, 0}, {0, 1, 0}, 0.5f, 0.5f);
  const unsigned short bottom = b.vertex({0, -0.5f, 0}, {0, -1, 0}, 0.5f, 0.5f);
  struct Column {
    unsigned short sideLow, sideHigh, capTop, capBottom;
  };
  auto column = [&](int i) {
    float a = 2 * kPi * i / segments, u = float(i) / segments;
    Vec3 n{std::sin(a), 0, std::cos(a)};
    Vec3 p = n * 0.5f;
    return Column{b.vertex(p + Vec3{0, -0.5f, 0}, n, u, 0), b.vertex(p + Vec3{0, 0.5f, 0}, n, u, 1),
                  b.vertex(p + Vec3{0, 0.5f, 0}, {0, 1, 0}, 0.5f + p.x, 0.5f + p.z),
                  b.vertex(p + Vec3{0, -0.5f, 0}, {0, -1, 0}, 0.5f + p.x, 0.5f + p.z)};
  };
  Column c0 = column(0);
  for (int i = 0; i < segments; ++i) {
    const Column c1 = column(i + 1);
    b.quad(c0.sideLow, c1.sideLow, c1.sideHigh, c0.sideHigh);
    b.d.indices.insert(b.d.indices.end(), {top, c0.capTop, c1.capTop});
    b.d.indices.insert(b.d.indices.end(), {bottom, c1.capBottom, c0.capBottom});
    c0 = c1;
  }
}

void sphere(Builder& b, int segments) {
  const int rings = segments / 2;
  for (int r = 0; r <= rings; ++r) {
    float t = kPi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * s / segments;
      Vec3 n{std::sin(t) * std::sin(a), std::cos(t), std::sin(t) * std::cos(a)};
      b.vertex(n * 0.5f, n, float(s) / segments, 1 - float(r) / rings);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      auto i0 = static_cast<unsigned short>(r * (segments + 1) + s);
      auto i1 = static_cast<unsigned short>(i0 + segments + 1);
      b.quad(i0, i1, static_cast<unsigned short>(i1 + 1), static_cast<unsigned short>(i0 + 1));
    }
}

}  // namespace

Shape shapeFromName(std::string_view name) {
  if (name == "cylinder") return Shape::Cylinder;
  if (name == "sphere") return Shape::Sphere;
  if (name == "plane") return Shape::Plane;
  return Shape::Box;
}

float roundError(int segments) { return 1 - std::cos(kPi / float(segments)); }

MeshData buildShape(Shape s) {
  Builder b;
  switch (s) {
    case Shape::Box:
      box(b);
      break;
    case Shape::Cylinder:
      cylinder(b, kSegments);
      break;
    case Shape::Sphere:
      sphere(b, kSegments);
      break;
    case Shape::Plane:
      b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f});
      break;  // facing up
    case Shape::Quad:
      b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
      break;  // facing +Z
    case Shape::Built:
      break;  // made to measure by the mesh library
  }
  return b.d;
}

std::vector<CoarseMesh> buildCoarseShapes(Shape s) {
  if (s != Shape::Cylinder && s != Shape::Sphere) return {};
  std::vector<CoarseMesh> levels;
  for (int segments : kCoarseSegments) {
    Builder b;
    if (s == Shape::Cylinder)
      cylinder(b, segments);
    else
      sphere(b, segments);
    // A sphere's facets fall short both around and along: a patch's middle lies deepest.
    const float along = s == Shape::Sphere ? std::cos(kPi / float(segments)) : 1;
    levels.push_back({std::move(b.d), 0.5f * (1 - (1 - roundError(segments)) * along)});
  }
  return levels;
}

MeshData weldPositions(const MeshData& d) {
  using Key = FloatBitsKey<3>;
  MeshData out;
  std::unordered_map<Key, unsigned short, Key::Hash> seen;
  std::vector<unsigned short> remap(d.vertices.size() / 8);
  for (size_t v = 0; v < remap.size(); ++v) {
    const float* p = &d.vertices[v * 8];
    // 0 and -0 are one place.
    const Key key({p[0] == 0 ? 0.0f : p[0], p[1] == 0 ? 0.0f : p[1], p[2] == 0 ? 0.0f : p[2]});
    auto [it, added] = seen.try_emplace(key, static_cast<unsigned short>(out.vertices.size() / 3));
    if (added) out.vertices.insert(out.vertices.end(), {p[0], p[1], p[2]});
    remap[v] = it->second;
  }
  out.indices.reserve(d.indices.size());
  for (unsigned short i : d.indices) out.indices.push_back(remap[i]);
  return out;
}

void Mesh::release(Buffers& b) const {
  gl_->DeleteBuffers(1, &b.vbo);
  gl_->DeleteBuffers(1, &b.ebo);
  gl_->DeleteVertexArrays(1, &b.vao);
}

Mesh::~Mesh() {
  if (!gl_) return;
  release(full_);
  release(depth_);
}

Mesh::Buffers Mesh::uploadBuffers(const gl::Api& gl, const MeshData& d, int floatsPerVertex) {
  Buffers b;
  gl.GenVertexArrays(1, &b.vao);
  gl.BindVertexArray(b.vao);
  gl.GenBuffers(1, &b.vbo);
  gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(float)),
                d.vertices.data(), GL_STATIC_DRAW);
  gl.GenBuffers(1, &b.ebo);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(d.indices.size() * sizeof(unsigned short)),
                d.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = floatsPerVertex * static_cast<GLsizei>(sizeof(float));
  const GLint sizes[] = {3, 3, 2};
  int offset = 0;
  for (GLuint a = 0; a < 3 && offset < floatsPerVertex; ++a) {
    gl.EnableVertexAttribArray(a);
    gl.VertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(size_t(offset) * sizeof(float)));
    offset += sizes[a];
  }
  // The instance attributes: which ones and how they step stay with the array; only where
  // they point changes from draw to draw.
  for (GLuint a = 0; a < instanceAttributes(floatsPerVertex == 3); ++a) {
    gl.EnableVertexAttribArray(kFirstInstanceAttribute + a);
    gl.VertexAttribDivisor(kFirstInstanceAttribute + a, 1);
  }
  gl.BindVertexArray(0);
  return b;
}

void Mesh::upload(const gl::Api& gl, const MeshData& d) {
  // Uploading again (a mesh remade each frame) lets the old buffers go first.
  if (gl_) {
    release(full_);
    release(depth_);
  }
  gl_ = &gl;
  full_ = uploadBuffers(gl, d, 8);
  // A depth pass reads only positions, so each corner is shaded once, not once per face.
  depth_ = uploadBuffers(gl, weldPositions(d), 3);
  count_ = static_cast<GLsizei>(d.indices.size());
}

void Mesh::drawInstanced(GLuint instances, size_t first, GLsizei count, bool depthOnly) const {
  gl_->BindVertexArray(depthOnly ? depth_.vao : full_.vao);
  gl_->BindBuffer(GL_ARRAY_BUFFER, instances);
  // ES 3.0 has no base instance: the attributes point at the run instead.
  const GLsizei stride = kInstanceFloats * sizeof(float);
  const size_t base = first * kInstanceFloats;
  for (GLuint a = 0; a < instanceAttributes(depthOnly); ++a)
    gl_->VertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>((base + a * 4) * sizeof(float)));
  gl_->DrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace gw

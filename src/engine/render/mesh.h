#pragma once
// The unit shapes the renderers draw (box, cylinder, sphere, plane), built once per context
// and scaled by each renderer's size. Unit shapes span -0.5..0.5 on every axis they extend.
#include <string_view>
#include <vector>

#include "engine/render/gl_api.h"

namespace gw {

// Built: a mesh of the mesh library, made to measure (MeshDraw::builtMesh names it).
enum class Shape { Box, Cylinder, Sphere, Plane, Quad, Built };

// Unknown names draw as a box (the loader of the renderer component rejects them first).
Shape shapeFromName(std::string_view name);

struct MeshData {
  std::vector<float> vertices;  // position xyz, normal xyz, uv
  std::vector<unsigned short> indices;
};
MeshData buildShape(Shape s);

// A shape with fewer facets, drawn in its place once it is too small on screen for the
// difference to show. `error`: how far its surface may stray from the full one's, in the
// mesh's own units (before a draw's size and matrix). Empty `data`: there is none.
struct CoarseMesh {
  MeshData data;
  float error = 0;
};
// A shape's coarse forms, each of fewer facets than the one before (none for most).
std::vector<CoarseMesh> buildCoarseShapes(Shape s);
// How far a round of this many facets strays inside the true circle, as a part of its radius.
float roundError(int segments);

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  void upload(const gl::Api& gl, const MeshData& d);
  // Per-instance data: kInstanceFloats floats each (see the mesh shader), starting at instance
  // `first` of the bound buffer `instances`.
  static constexpr int kInstanceFloats = 40;
  // As vec4 attributes, from this location on.
  static constexpr GLuint kInstanceAttributes = kInstanceFloats / 4, kFirstInstanceAttribute = 3;
  // What a depth pass reads of them: the world matrix and the normal matrix (whose w column
  // holds the size).
  static constexpr GLuint kDepthInstanceAttributes = 7;
  // `depthOnly`: positions alone, each corner once however many faces share it (for a pass
  // that writes depth and nothing else).
  void drawInstanced(GLuint instances, size_t first, GLsizei count, bool depthOnly = false) const;
  size_t triangles() const { return static_cast<size_t>(count_ / 3); }

 private:
  struct Buffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
  };
  // `floatsPerVertex`: 8 (position, normal, texture coordinates) or 3 (position).
  static Buffers uploadBuffers(const gl::Api& gl, const MeshData& d, int floatsPerVertex);
  static GLuint instanceAttributes(bool depthOnly) {
    return depthOnly ? kDepthInstanceAttributes : kInstanceAttributes;
  }
  void release(Buffers& b) const;

  const gl::Api* gl_ = nullptr;
  Buffers full_, depth_;
  GLsizei count_ = 0;
};

// The mesh's triangles over its distinct positions: corners that differ only in normal or
// texture coordinates become one. Positions xyz per vertex; the triangles keep their order.
MeshData weldPositions(const MeshData& d);

}  // namespace gw

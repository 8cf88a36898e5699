#pragma once
// The unit shapes the renderers draw (box, cylinder, sphere, plane), built once per context
// and scaled by each renderer's size. Unit shapes span -0.5..0.5 on every axis they extend.
#include <string_view>
#include <vector>

#include "engine/render/gl_api.h"

namespace gw {

enum class Shape { Box, Cylinder, Sphere, Plane, Quad };

// Unknown names draw as a box (the loader of the renderer component rejects them first).
Shape shapeFromName(std::string_view name);

struct MeshData {
  std::vector<float> vertices;  // position xyz, normal xyz, uv
  std::vector<unsigned short> indices;
};
MeshData buildShape(Shape s);

class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  void upload(const gl::Api& gl, const MeshData& d);
  void draw() const;

 private:
  const gl::Api* gl_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei count_ = 0;
};

}  // namespace gw

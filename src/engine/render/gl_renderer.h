#pragma once
// Draws a DrawList with the GL context that is current: the sun's shadow map, the sky, the lit
// shapes from the view, the particle billboards, then the UI on top. One source for desktop
// GL 3.3 core and GL ES 3.0.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_api.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_map.h"

namespace gw {

class FontAtlas;

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds shaders and meshes; `font` may be null or unloaded (no text then). False with the
  // compiler's message on failure.
  bool init(const gl::Api& gl, const FontAtlas* font, std::string& error);
  // Draws into the bound framebuffer of this size.
  void draw(const DrawList& frame, int width, int height);
  const gl::Api& api() const { return *gl_; }

 private:
  bool drawShadowMap(const DrawList& frame);
  void drawSky(const DrawList& frame, int width, int height);
  void drawMeshes(const DrawList& frame, const Mat4& viewProj, int width, int height);
  void setLightUniforms(const DrawList& frame);
  // The mesh a draw uses: a unit shape, or a built one, uploaded on first use; null when a
  // built mesh has no library to come from.
  const Mesh* meshFor(const DrawList& frame, const MeshDraw& d);
  void drawParticles(const DrawList& frame, const Mat4& viewProj);
  // Sends the instances of `order` to `vbo`.
  void uploadInstances(const DrawList& frame, const std::vector<size_t>& order, GLuint vbo);
  // Draws the uploaded instances begin..end in runs of one shape: those before `grouped` share
  // runs (they are sorted by shape); each later one is a run of its own, drawn blended, in
  // order. `uShape` is the bound program's shape uniform (-1: none); with `culling` on, it is
  // turned off for the two-sided planes.
  void drawRuns(const DrawList& frame, const std::vector<size_t>& order, size_t begin,
                size_t end, size_t grouped, GLuint vbo, GLint uShape, bool culling);
  void appendInstance(const MeshDraw& d);
  void createPatternTexture();
  void drawUi(const UiBatch& ui, int width, int height);
  void streamVertices(GLuint vao, GLuint vbo, const std::vector<float>& data);

  const gl::Api* gl_ = nullptr;
  Shader meshShader_, shadowShader_, skyShader_, uiShader_, particleShader_;
  Mesh meshes_[5];
  // Built meshes by library id, uploaded when first drawn; they belong to `builtFrom_`.
  std::vector<std::unique_ptr<Mesh>> built_;
  const MeshLibrary* builtFrom_ = nullptr;
  GLuint uiVao_ = 0, uiVbo_ = 0, particleVao_ = 0, particleVbo_ = 0, skyVao_ = 0, skyVbo_ = 0;
  GLsizei skyVertices_ = 0;
  GLuint fontTexture_ = 0, patternTexture_ = 0;
  GLuint instanceVbo_ = 0, casterVbo_ = 0;
  ShadowMap shadowMap_;
  bool shadowMapReady_ = false;
  SunShadowBox shadowBox_;
  std::vector<float> instances_;
  std::vector<float> scratch_;
  std::vector<size_t> order_, casters_;
};

}  // namespace gw

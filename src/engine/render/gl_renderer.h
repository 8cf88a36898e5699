#pragma once
// Draws a DrawList with the GL context that is current: the sun's shadow map, the sky, the lit
// shapes from the view, the particle billboards, then the UI on top. One source for desktop
// GL 3.3 core and GL ES 3.0.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl_api.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_variant.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_map.h"

namespace gw {

class FontAtlas;

// What the last frame sent to the GL.
struct RenderStats {
  size_t inView = 0;   // shapes drawn in the view
  size_t casters = 0;  // shapes drawn into the sun's shadow map
  size_t draws = 0;    // instanced draw calls, both passes
  size_t triangles = 0;        // sent to the view
  size_t casterTriangles = 0;  // sent to the shadow map
};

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
  // Builds every variant of the mesh program (init does); false with the first failure.
  bool buildMeshPrograms(std::string& error);
  const gl::Api& api() const { return *gl_; }
  const RenderStats& stats() const { return stats_; }

 private:
  // One build of the mesh program (see mesh_variant.h).
  struct MeshProgram {
    Shader shader;
    GLint uShape = -1;
    int shape = -1;             // what uShape holds: setting it again costs the driver an upload
    bool broken = false;        // failed to build (logged once); its shapes are not drawn
    unsigned frameStamp = 0;    // the frame whose uniforms it holds
  };

  // The sun's depth map of what may shadow the view of `viewProj`; false when none is drawn.
  bool drawShadowMap(const DrawList& frame, const Mat4& viewProj);
  void drawSky(const DrawList& frame, int width, int height);
  void drawMeshes(const DrawList& frame, const Mat4& viewProj, int width, int height);
  // Which program each shape in view is drawn with, into variant_.
  void chooseVariants(const DrawList& frame);
  // The variant of a shadowed plane once cut where the sun's map ends: unshadowed when it
  // lies wholly off the map; cut into two parts (split_) when it lies partly on it.
  unsigned cutAtMapEdge(size_t index, const MeshDraw& d, unsigned variant);
  // A cut plane, instance `instance` of `vbo`: the part on the map with the bound program,
  // the rest with the same program less the shadow.
  void drawCutPlane(const DrawList& frame, size_t index, unsigned variant, GLuint vbo,
                    size_t instance);
  MeshProgram* meshProgram(unsigned variant, std::string* error = nullptr);
  // Binds a variant's program, with this frame's uniforms; null when it cannot be built.
  MeshProgram* useMeshProgram(unsigned variant, const DrawList& frame);
  void setFrameUniforms(const Shader& s, const DrawList& frame);
  // Sets the program's uShape, unless it holds that shape already.
  void setShape(MeshProgram& p, Shape shape);
  // The mesh a draw uses: a unit shape, or a built one, uploaded on first use, in full (level
  // 0) or a coarse form; null when a built mesh has no library to come from.
  const Mesh* meshFor(const DrawList& frame, const MeshDraw& d, uint8_t level);
  // The coarsest form of the shape that strays from the full one by less than `tolerance`
  // metres (0: the full one).
  uint8_t coarsestWithin(const DrawList& frame, const MeshDraw& d, float tolerance) const;
  void drawParticles(const DrawList& frame, const Mat4& viewProj);
  // Sends the instances of `order` to `vbo`.
  void uploadInstances(const DrawList& frame, const std::vector<size_t>& order, GLuint vbo);
  // Draws the uploaded instances begin..end in runs of one mesh: those before `grouped` share
  // runs (they are sorted by mesh); each later one is a run of its own, drawn blended, in
  // order. The view pass (`inView`) also splits runs by program variant and draws the
  // two-sided planes without culling; the shadow pass uses the bound program.
  void drawRuns(const DrawList& frame, const std::vector<size_t>& order, size_t begin,
                size_t end, size_t grouped, GLuint vbo, bool inView);
  // Whether shapes a and b of the frame can be drawn in one instanced call.
  bool sameRun(const DrawList& frame, size_t a, size_t b, bool inView) const;
  // Puts the runs of order_[0, end) (each sorted nearest first) in the order of their nearest.
  void orderRunsNearestFirst(const DrawList& frame, size_t end);
  void appendInstance(const MeshDraw& d);
  void createPatternTexture();
  void drawUi(const UiBatch& ui, int width, int height);
  void streamVertices(GLuint vao, GLuint vbo, const std::vector<float>& data);

  const gl::Api* gl_ = nullptr;
  Shader shadowShader_, skyShader_, uiShader_, particleShader_;
  std::array<std::unique_ptr<MeshProgram>, mesh_variant::kCount> meshPrograms_;
  const MeshProgram* boundMeshProgram_ = nullptr;
  unsigned frameStamp_ = 0;
  Mat4 viewProj_;
  Mesh meshes_[5];
  // The unit shapes' coarse forms, coarsest last, and how far each strays.
  std::vector<std::unique_ptr<Mesh>> coarseShapes_[5];
  std::vector<float> coarseShapeErrors_[5];
  // Built meshes by library id and level (0 full, then the coarse forms), uploaded when first
  // drawn; they belong to `builtFrom_`.
  std::vector<std::vector<std::unique_ptr<Mesh>>> built_;
  const MeshLibrary* builtFrom_ = nullptr;
  GLuint uiVao_ = 0, uiVbo_ = 0, particleVao_ = 0, particleVbo_ = 0, skyVao_ = 0, skyVbo_ = 0;
  GLsizei skyVertices_ = 0;
  GLuint fontTexture_ = 0, patternTexture_ = 0;
  GLuint instanceVbo_ = 0, casterVbo_ = 0;
  RenderStats stats_;
  ShadowMap shadowMap_;
  bool shadowMapReady_ = false;
  SunShadowBox shadowBox_;
  std::vector<float> instances_;
  std::vector<float> scratch_;
  std::vector<size_t> order_, casters_;
  // Per shape of the frame (by index): its program variant, the squared distance of its origin
  // to the eye and how near to the eye its bounds come.
  std::vector<uint8_t> variant_;
  // Per shape: the level it is drawn at (0 full, then the coarse forms), in the view and
  // into the sun's map.
  std::vector<uint8_t> coarse_, casterCoarse_;
  std::vector<float> distance_, nearest_;
  // Per shape: the pair of cutMeshes_ it is drawn with (on the map, off it), or -1 uncut.
  std::vector<int> cut_;
  std::vector<std::unique_ptr<Mesh>> cutMeshes_;
  size_t cutCount_ = 0;
  struct Run {
    float nearest;
    size_t begin, end;
  };
  std::vector<Run> runs_;
  std::vector<size_t> runOrder_;
};

}  // namespace gw

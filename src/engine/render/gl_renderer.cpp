#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/media/material.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/pattern_textures.h"
#include "engine/render/plane_split.h"
#include "engine/render/view_frustum.h"

namespace gw {

Pattern patternFromName(std::string_view name) {
  static_assert(std::size(kTextureNames) == kPatternCount, "a texture name for every pattern");
  for (int i = 0; i < kPatternCount; ++i)
    if (name == kTextureNames[i]) return static_cast<Pattern>(i);
  return Pattern::None;
}

Mat4 perspective(float fovDeg, float aspect, float n, float f, float shift) {
  // Camera space looks down +Z (the engine's forward), so depth grows with z.
  Mat4 m;
  float t = 1.0f / std::tan(fovDeg * kDegToRad * 0.5f);
  for (float& v : m.m) v = 0;
  m.m[0] = t / aspect;
  m.m[5] = t;
  m.m[9] = -t * shift;
  m.m[10] = (f + n) / (f - n);
  m.m[11] = 1;
  m.m[14] = -2 * f * n / (f - n);
  return m;
}

Mat4 viewMatrix(Vec3 position, const Quat& rotation) {
  return Mat4::trs({}, rotation.conjugate(), {1, 1, 1}) * Mat4::trs(-position, {}, {1, 1, 1});
}

namespace {

// The sun's shadow covers this far around the point ahead of the camera (metres), and this
// far along its rays each way, enough for a crane's jib or a tower block.
constexpr float kShadowRadius = 32;
constexpr float kShadowDepth = 120;
constexpr int kShadowMapSize = 1024;
// Where a plane is cut at the map's edge, in texels beyond it: more than the lookup's offset
// along the normal, so every point whose lookup can find a shadow is drawn with it.
constexpr float kMapEdgeTexels = 3;
// A shape is drawn in its coarse form where that moves its outline by less than this part of
// a pixel, or of a texel of the sun's map (whose lookups blur over two or three).
constexpr float kCoarsePixels = 0.75f;
constexpr float kCoarseTexels = 0.75f;
constexpr int kSkyColumns = 8, kSkyRows = 24;
// The mesh program's fog is a power of two: e^-x = 2^-(x log2 e).
constexpr float kLog2E = 1.44269504f;
constexpr int kPatternSize = 256;
constexpr float kMaxAnisotropy = 8;
// From the anisotropic filtering extension (not in the core headers).
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;
// The mesh shader's pattern table and its lamp pattern are sized to these.
static_assert(kPatternCount == 13 && static_cast<int>(Pattern::Glow) == 12);
static_assert(DrawList::kMaxLocalLights == 8);

bool hasExtension(const gl::Api& gl, std::string_view name) {
  GLint count = 0;
  gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* ext = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, GLuint(i)));
    if (ext && std::string_view(ext).find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool softwareRasteriser(const gl::Api& gl) {
  const auto* r = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  if (!r) return false;
  std::string_view name(r);
  for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (name.find(soft) != std::string_view::npos) return true;
  return false;
}

float luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// The sky's zenith is the camera's clear colour deepened; the horizon is hazier, by day towards
// white, by night only a little lighter (the glow of the town).
struct SkyColours {
  Vec3 zenith, horizon;
};
SkyColours skyColours(const Color& clear) {
  Vec3 c{clear.r, clear.g, clear.b};
  float day = std::clamp(luma(clear) * 1.6f, 0.0f, 1.0f);
  Vec3 dayHaze = c + (Vec3{1, 1, 1} - c) * 0.4f;
  Vec3 nightHaze = c * 1.5f + Vec3{0.02f, 0.02f, 0.03f};
  return {c * 0.82f, nightHaze + (dayHaze - nightHaze) * day};
}

}  // namespace

GlRenderer::~GlRenderer() {
  if (!gl_) return;
  GLuint buffers[] = {uiVbo_, particleVbo_, instanceVbo_, casterVbo_, skyVbo_};
  gl_->DeleteBuffers(5, buffers);
  GLuint arrays[] = {uiVao_, particleVao_, skyVao_};
  gl_->DeleteVertexArrays(3, arrays);
  if (fontTexture_) gl_->DeleteTextures(1, &fontTexture_);
  if (patternTexture_) gl_->DeleteTextures(1, &patternTexture_);
}

void GlRenderer::createPatternTexture() {
  const gl::Api& gl = *gl_;
  std::vector<uint8_t> layers;
  layers.reserve(size_t(kPatternSize) * kPatternSize * 4 * kPatternCount);
  for (int p = 0; p < kPatternCount; ++p) {
    std::vector<uint8_t> layer = buildPatternLayer(static_cast<Pattern>(p), kPatternSize);
    layers.insert(layers.end(), layer.begin(), layer.end());
  }
  gl.GenTextures(1, &patternTexture_);
  gl.BindTexture(GL_TEXTURE_2D_ARRAY, patternTexture_);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
  gl.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kPatternSize, kPatternSize, kPatternCount, 0,
                GL_RGBA, GL_UNSIGNED_BYTE, layers.data());
  gl.GenerateMipmap(GL_TEXTURE_2D_ARRAY);
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Ground seen at a grazing angle stays sharp along the view instead of blurring. Software
  // rasterisers filter that way at a cost of many times the whole frame, so they go without.
  if (!softwareRasteriser(gl) && hasExtension(gl, "texture_filter_anisotropic")) {
    float most = 1;
    gl.GetFloatv(kMaxTextureMaxAnisotropy, &most);
    gl.TexParameterf(GL_TEXTURE_2D_ARRAY, kTextureMaxAnisotropy, std::min(most, kMaxAnisotropy));
  }
  gl.BindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

bool GlRenderer::init(const gl::Api& gl, const FontAtlas* font, std::string& error) {
  gl_ = &gl;
  // Every mesh program is made now: a shader fault shows at start, and none is compiled in
  // the middle of play.
  if (!buildMeshPrograms(error) ||
      !shadowShader_.build(gl, "shadow", shaders::kShadowVertex, shaders::kShadowFragment,
                           {"aPos", "aNormal", "aUv", "iModel0", "iModel1", "iModel2", "iModel3",
                            "iNormal0", "iNormal1", "iNormal2"},
                           error) ||
      !skyShader_.build(gl, "sky", shaders::kSkyVertex, shaders::kSkyFragment, {"aPos"}, error) ||
      !uiShader_.build(gl, "ui", shaders::kUiVertex, shaders::kUiFragment,
                       {"aPos", "aUv", "aColor", "aParams"}, error) ||
      !particleShader_.build(gl, "particles", shaders::kParticleVertex, shaders::kParticleFragment,
                             {"aPos", "aUv", "aColor"}, error))
    return false;
  for (Shape s : {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Plane, Shape::Quad}) {
    const int i = static_cast<int>(s);
    meshes_[i].upload(gl, buildShape(s));
    for (const CoarseMesh& coarse : buildCoarseShapes(s)) {
      coarseShapes_[i].push_back(std::make_unique<Mesh>());
      coarseShapes_[i].back()->upload(gl, coarse.data);
      coarseShapeErrors_[i].push_back(coarse.error);
    }
  }
  gl.GenBuffers(1, &instanceVbo_);
  gl.GenBuffers(1, &casterVbo_);
  createPatternTexture();
  shadowMapReady_ = shadowMap_.init(gl, kShadowMapSize);

  // A grid over the whole screen for the sky, fine enough for the sun's glow.
  std::vector<float> grid;
  for (int row = 0; row < kSkyRows; ++row)
    for (int col = 0; col < kSkyColumns; ++col) {
      float x0 = -1 + 2.0f * col / kSkyColumns, x1 = -1 + 2.0f * (col + 1) / kSkyColumns;
      float y0 = -1 + 2.0f * row / kSkyRows, y1 = -1 + 2.0f * (row + 1) / kSkyRows;
      grid.insert(grid.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  skyVertices_ = static_cast<GLsizei>(grid.size() / 2);
  gl.GenVertexArrays(1, &skyVao_);
  gl.BindVertexArray(skyVao_);
  gl.GenBuffers(1, &skyVbo_);
  gl.BindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)),
                grid.data(), GL_STATIC_DRAW);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

  // UI: x y | u v | r g b a | mode p0 p1 p2.
  gl.GenVertexArrays(1, &uiVao_);
  gl.BindVertexArray(uiVao_);
  gl.GenBuffers(1, &uiVbo_);
  gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const GLsizei uiStride = UiBatch::kFloatsPerVertex * sizeof(float);
  const GLint uiSizes[] = {2, 2, 4, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    gl.EnableVertexAttribArray(a);
    gl.VertexAttribPointer(a, uiSizes[a], GL_FLOAT, GL_FALSE, uiStride,
                           reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(uiSizes[a]);
  }
  // Particles: x y z | u v | r g b a.
  gl.GenVertexArrays(1, &particleVao_);
  gl.BindVertexArray(particleVao_);
  gl.GenBuffers(1, &particleVbo_);
  gl.BindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const GLint pSizes[] = {3, 2, 4};
  offset = 0;
  for (GLuint a = 0; a < 3; ++a) {
    gl.EnableVertexAttribArray(a);
    gl.VertexAttribPointer(a, pSizes[a], GL_FLOAT, GL_FALSE, 9 * sizeof(float),
                           reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<size_t>(pSizes[a]);
  }
  gl.BindVertexArray(0);
  if (font && font->loaded()) fontTexture_ = font->createTexture(gl);
  return true;
}

GlRenderer::MeshProgram* GlRenderer::meshProgram(unsigned variant, std::string* error) {
  std::unique_ptr<MeshProgram>& slot = meshPrograms_[variant];
  if (slot) return slot->broken ? nullptr : slot.get();
  slot = std::make_unique<MeshProgram>();
  const std::string defines = variantDefines(variant) + shaders::kMeshLighting;
  const std::string vertex = defines + shaders::kMeshVertex;
  const std::string fragment = defines + shaders::kMeshFragment;
  std::string problem;
  if (!slot->shader.build(*gl_, "mesh", vertex.c_str(), fragment.c_str(),
                          {"aPos", "aNormal", "aUv", "iModel0", "iModel1", "iModel2", "iModel3",
                           "iNormal0", "iNormal1", "iNormal2", "iColor", "iPattern", "iTiling"},
                          problem)) {
    slot->broken = true;
    problem = "render: mesh program variant " + std::to_string(variant) + ": " + problem;
    if (error) *error = problem;
    logError(problem + "; its shapes are not drawn");
    return nullptr;
  }
  // What never changes in a mesh program: its texture units and the pattern table.
  const gl::Api& gl = *gl_;
  const Shader& sh = slot->shader;
  sh.use();
  boundMeshProgram_ = nullptr;
  gl.Uniform1i(sh.at("uPatterns"), 1);
  gl.Uniform1i(sh.at("uShadowMap"), 2);
  float map[kPatternCount * 4];
  for (int p = 0; p < kPatternCount; ++p) {
    PatternTiling t = patternTiling(static_cast<Pattern>(p));
    map[p * 4 + 0] = t.unitsPerMetre / t.repeatUnits.x;
    map[p * 4 + 1] = t.unitsPerMetre / t.repeatUnits.y;
    map[p * 4 + 2] = 1 / t.repeatUnits.x;
    map[p * 4 + 3] = 1 / t.repeatUnits.y;
  }
  gl.Uniform4fv(sh.at("uPatternMap"), kPatternCount, map);
  slot->uShape = sh.at("uShape");
  return slot.get();
}

bool GlRenderer::buildMeshPrograms(std::string& error) {
  for (unsigned v : allVariants())
    if (!meshProgram(v, &error)) return false;
  return true;
}

GlRenderer::MeshProgram* GlRenderer::useMeshProgram(unsigned variant, const DrawList& frame) {
  MeshProgram* p = meshProgram(variant);
  if (!p) return nullptr;
  if (p != boundMeshProgram_) {
    p->shader.use();
    boundMeshProgram_ = p;
  }
  if (p->frameStamp != frameStamp_) {
    setFrameUniforms(p->shader, frame);
    p->frameStamp = frameStamp_;
  }
  return p;
}

void GlRenderer::setShape(MeshProgram& p, Shape shape) {
  if (p.shape == static_cast<int>(shape)) return;
  gl_->Uniform1i(p.uShape, static_cast<int>(shape));
  p.shape = static_cast<int>(shape);
}

void GlRenderer::streamVertices(GLuint vao, GLuint vbo, const std::vector<float>& data) {
  gl_->BindVertexArray(vao);
  gl_->BindBuffer(GL_ARRAY_BUFFER, vbo);
  gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                  data.data(), GL_STREAM_DRAW);
}

void GlRenderer::draw(const DrawList& frame, int width, int height) {
  const gl::Api& gl = *gl_;
  ++frameStamp_;
  boundMeshProgram_ = nullptr;
  stats_ = {};
  GLint target = 0;
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const bool canDraw3d = frame.view.hasCamera && width > 0 && height > 0;
  const ViewSetup& v = frame.view;
  const Mat4 viewProj =
      perspective(v.fieldOfView, float(width) / float(std::max(height, 1)), v.nearClip,
                  v.farClip, v.lensShift) *
      viewMatrix(v.position, v.rotation);
  if (canDraw3d && drawShadowMap(frame, viewProj))
    gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
  gl.Viewport(0, 0, width, height);
  const Color& cc = frame.view.clearColor;
  gl.ClearColor(cc.r, cc.g, cc.b, 1);
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (canDraw3d) {
    drawMeshes(frame, viewProj, width, height);
    drawParticles(frame, viewProj);
  }
  drawUi(frame.ui, width, height);
  gl.BindVertexArray(0);
}

bool GlRenderer::drawShadowMap(const DrawList& frame, const Mat4& viewProj) {
  const ViewSetup& v = frame.view;
  shadowBox_ = {};
  Vec3 sun = v.lightDirection.normalized();
  // A sun below the horizon (or none) casts nothing.
  if (!v.shadows || !shadowMapReady_ || v.lightIntensity <= 0 || sun.y > -0.05f) return false;
  shadowBox_ =
      fitSunShadow(sun, shadowFocus(v, kShadowRadius), kShadowRadius, kShadowDepth,
                   shadowMap_.size());
  // Flat planes (ground, roads, marks) only receive; see-through shapes cast nothing. A caster
  // counts when it stands in the box and its shadow, carried along the rays through the box,
  // may reach the view (give or take the few texels a lookup filters over).
  const Frustum box(shadowBox_.viewProj), view(viewProj);
  const float margin = shadowBox_.texelMetres * 4;
  casters_.clear();
  casterCoarse_.resize(frame.meshes.size());
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshDraw& d = frame.meshes[i];
    if (d.shape == Shape::Plane || d.color.a < 1) continue;
    const Sphere s = boundsOf(d);
    if (!box.mayContain(s) || !view.maySweep(s, sun, 2 * kShadowDepth, margin)) continue;
    casters_.push_back(i);
    // The map's texels are the same size wherever the camera is, so this never flickers.
    casterCoarse_[i] = coarsestWithin(frame, d, kCoarseTexels * shadowBox_.texelMetres);
  }
  // Grouped by mesh, so each mesh is one instanced call.
  std::stable_sort(casters_.begin(), casters_.end(), [&](size_t a, size_t b) {
    const MeshDraw &da = frame.meshes[a], &db = frame.meshes[b];
    if (da.shape != db.shape) return da.shape < db.shape;
    if (da.builtMesh != db.builtMesh) return da.builtMesh < db.builtMesh;
    return casterCoarse_[a] < casterCoarse_[b];
  });
  const gl::Api& gl = *gl_;
  shadowMap_.beginDraw();
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  // Only the faces towards the sun: the nearest surface of a closed shape is one of them, and
  // the view culls the far sides as well, so a shape shadows what the sun would see of it.
  // Half the triangles never reach the rasteriser.
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CW);
  gl.Disable(GL_BLEND);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(1.5f, 3.0f);
  shadowShader_.use();
  gl.UniformMatrix4fv(shadowShader_.at("uViewProj"), 1, GL_FALSE, shadowBox_.viewProj.m);
  stats_.casters = casters_.size();
  uploadInstances(frame, casters_, casterVbo_);
  drawRuns(frame, casters_, 0, casters_.size(), casters_.size(), casterVbo_, false);
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  return true;
}

void GlRenderer::drawSky(const DrawList& frame, int width, int height) {
  const gl::Api& gl = *gl_;
  const ViewSetup& v = frame.view;
  float tanY = std::tan(std::clamp(v.fieldOfView, 1.0f, 179.0f) * kDegToRad * 0.5f);
  float tanX = tanY * float(width) / float(height);
  Vec3 f = v.rotation.forward() + v.rotation.up() * v.lensShift;
  Vec3 r = v.rotation.right() * tanX, u = v.rotation.up() * tanY;
  SkyColours sky = skyColours(v.clearColor);
  Vec3 sun = -v.lightDirection.normalized();
  float k = v.lightIntensity;
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);
  skyShader_.use();
  gl.Uniform3f(skyShader_.at("uRayForward"), f.x, f.y, f.z);
  gl.Uniform3f(skyShader_.at("uRayRight"), r.x, r.y, r.z);
  gl.Uniform3f(skyShader_.at("uRayUp"), u.x, u.y, u.z);
  gl.Uniform3f(skyShader_.at("uZenith"), sky.zenith.x, sky.zenith.y, sky.zenith.z);
  gl.Uniform3f(skyShader_.at("uHorizon"), sky.horizon.x, sky.horizon.y, sky.horizon.z);
  gl.Uniform3f(skyShader_.at("uSunDir"), sun.x, sun.y, sun.z);
  gl.Uniform3f(skyShader_.at("uSunColor"), v.lightColor.r * k, v.lightColor.g * k,
               v.lightColor.b * k);
  gl.BindVertexArray(skyVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, skyVertices_);
  gl.Enable(GL_CULL_FACE);
}

void GlRenderer::setFrameUniforms(const Shader& sh, const DrawList& frame) {
  const gl::Api& gl = *gl_;
  const ViewSetup& v = frame.view;
  gl.UniformMatrix4fv(sh.at("uViewProj"), 1, GL_FALSE, viewProj_.m);
  Vec3 toSun = -v.lightDirection.normalized();
  gl.Uniform3f(sh.at("uToSun"), toSun.x, toSun.y, toSun.z);
  float k = v.lightIntensity;
  gl.Uniform3f(sh.at("uLightColor"), v.lightColor.r * k, v.lightColor.g * k,
               v.lightColor.b * k);
  // Sky above, warm ground bounce below.
  const Color& a = v.ambient;
  const Color& c = v.clearColor;
  gl.Uniform3f(sh.at("uAmbientBelow"), a.r * 0.9f, a.g * 0.85f, a.b * 0.78f);
  gl.Uniform3f(sh.at("uAmbientAbove"), a.r * 0.75f + c.r * 0.3f, a.g * 0.75f + c.g * 0.3f,
               a.b * 0.75f + c.b * 0.3f);
  SkyColours sky = skyColours(v.clearColor);
  gl.Uniform3f(sh.at("uHorizon"), sky.horizon.x, sky.horizon.y, sky.horizon.z);
  gl.Uniform3f(sh.at("uCamPos"), v.position.x, v.position.y, v.position.z);
  // Haze thickens with distance; it is all haze well before the far clip.
  float far = std::max(v.farClip, v.nearClip + 1);
  gl.Uniform2f(sh.at("uFog"), std::min(40.0f, far * 0.1f), 2.2f / far * kLog2E);

  const bool shadowed = shadowBox_.texelMetres > 0;
  gl.UniformMatrix4fv(sh.at("uShadowMatrix"), 1, GL_FALSE, shadowBox_.toMap.m);
  gl.Uniform1f(sh.at("uShadowNormalOffset"), shadowBox_.texelMetres * 1.5f);
  gl.Uniform2f(sh.at("uShadowParams"), 1.0f / float(shadowMap_.size()), 2.0f / float(1 << 16));
  gl.ActiveTexture(GL_TEXTURE2);
  gl.BindTexture(GL_TEXTURE_2D, shadowed ? shadowMap_.texture() : 0);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D_ARRAY, patternTexture_);
  gl.ActiveTexture(GL_TEXTURE0);

  float pos[DrawList::kMaxLocalLights * 4] = {}, col[DrawList::kMaxLocalLights * 4] = {},
        dir[DrawList::kMaxLocalLights * 4] = {};
  const size_t n = std::min(frame.lights.size(), DrawList::kMaxLocalLights);
  for (size_t i = 0; i < n; ++i) {
    const LocalLightDraw& L = frame.lights[i];
    Vec3 d = L.direction.normalized();
    const float p[4] = {L.position.x, L.position.y, L.position.z, std::max(L.range, 0.01f)};
    const float c[4] = {L.color.r, L.color.g, L.color.b, L.spot ? L.cosOuter : -2.0f};
    const float w[4] = {d.x, d.y, d.z, L.cosInner};
    std::copy(p, p + 4, pos + i * 4);
    std::copy(c, c + 4, col + i * 4);
    std::copy(w, w + 4, dir + i * 4);
  }
  gl.Uniform1i(sh.at("uLocalCount"), static_cast<GLint>(n));
  gl.Uniform4fv(sh.at("uLocalPos"), DrawList::kMaxLocalLights, pos);
  gl.Uniform4fv(sh.at("uLocalColor"), DrawList::kMaxLocalLights, col);
  gl.Uniform4fv(sh.at("uLocalDir"), DrawList::kMaxLocalLights, dir);
}

void GlRenderer::chooseVariants(const DrawList& frame) {
  using namespace mesh_variant;
  const bool shadowed = shadowBox_.texelMetres > 0;
  const Frustum box(shadowBox_.viewProj);
  // The shadow is looked up a little off the surface, along its normal.
  const float offset = shadowBox_.texelMetres * 2;
  const size_t lamps = std::min(frame.lights.size(), DrawList::kMaxLocalLights);
  for (size_t i : order_) {
    const MeshDraw& d = frame.meshes[i];
    unsigned v = surfaceVariant(d.pattern);
    if (isLit(v)) {
      v |= shapeVariant(d.shape);
      const Sphere s = boundsOf(d);
      if (shadowed && box.mayContain(s, offset)) {
        v |= kShadowed;
        if (d.shape == Shape::Plane) v = cutAtMapEdge(i, d, v);
      }
      for (size_t l = 0; l < lamps; ++l) {
        const LocalLightDraw& L = frame.lights[l];
        float reach = std::max(L.range, 0.01f) + s.radius;
        if ((L.position - s.centre).lengthSq() < reach * reach) {
          v |= kLamps;
          break;
        }
      }
    }
    variant_[i] = static_cast<uint8_t>(v);
  }
}

unsigned GlRenderer::cutAtMapEdge(size_t index, const MeshDraw& d, unsigned variant) {
  const PlaneSplit cut = splitPlaneAtMapEdge(d.model, d.size, shadowBox_.toMap,
                                             kMapEdgeTexels / float(shadowMap_.size()));
  if (cut.cover == PlaneSplit::Cover::Inside) return variant;
  if (cut.cover == PlaneSplit::Cover::Outside) return variant & ~mesh_variant::kShadowed;
  const size_t pair = cutCount_++;
  while (cutMeshes_.size() < 2 * cutCount_) cutMeshes_.push_back(std::make_unique<Mesh>());
  cutMeshes_[2 * pair]->upload(*gl_, cut.inside);
  cutMeshes_[2 * pair + 1]->upload(*gl_, cut.outside);
  cut_[index] = static_cast<int>(pair);
  return variant;
}

void GlRenderer::drawCutPlane(const DrawList& frame, size_t index, unsigned variant, GLuint vbo,
                              size_t instance) {
  const size_t pair = static_cast<size_t>(cut_[index]);
  cutMeshes_[2 * pair]->drawInstanced(vbo, instance, 1);
  MeshProgram* plain = useMeshProgram(variant & ~mesh_variant::kShadowed, frame);
  if (!plain) return;
  setShape(*plain, Shape::Plane);
  cutMeshes_[2 * pair + 1]->drawInstanced(vbo, instance, 1);
  ++stats_.draws;
}

void GlRenderer::drawMeshes(const DrawList& frame, const Mat4& viewProj, int width,
                            int height) {
  const gl::Api& gl = *gl_;
  const ViewSetup& v = frame.view;
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CW);  // outward faces wind clockwise once projected (camera looks down +Z)
  viewProj_ = viewProj;

  // Shapes outside the view are not sent at all (most of a level is behind or beside the
  // camera); the bounding sphere is tested against the six planes of the view.
  const Frustum frustum(viewProj);
  order_.clear();
  variant_.resize(frame.meshes.size());
  coarse_.resize(frame.meshes.size());
  distance_.resize(frame.meshes.size());
  nearest_.resize(frame.meshes.size());
  cut_.assign(frame.meshes.size(), -1);
  cutCount_ = 0;
  // Metres per pixel, per metre from the eye.
  const float pixelSlope =
      2 * std::tan(std::clamp(v.fieldOfView, 1.0f, 179.0f) * kDegToRad * 0.5f) /
      float(std::max(height, 1));
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshDraw& d = frame.meshes[i];
    const Sphere bounds = boundsOf(d);
    if (!frustum.mayContain(bounds)) continue;
    order_.push_back(i);
    distance_[i] = (Vec3{d.model.m[12], d.model.m[13], d.model.m[14]} - v.position).lengthSq();
    nearest_[i] = (bounds.centre - v.position).length() - bounds.radius;
    const float pixel = pixelSlope * std::max(nearest_[i], v.nearClip);
    coarse_[i] = coarsestWithin(frame, d, kCoarsePixels * pixel);
  }
  chooseVariants(frame);

  // Opaque ones grouped by mesh and program (one instanced draw each), nearest first within a
  // group and the groups by their nearest, so hidden pixels are not shaded. The flat planes
  // (ground, patches, roads, marks) come last, when what stands on them already hides much of
  // them, and in reverse order (see drawRuns). Then the see-through ones back to front.
  auto opaqueEnd = std::stable_partition(order_.begin(), order_.end(),
                                         [&](size_t i) { return frame.meshes[i].color.a >= 1; });
  std::stable_sort(order_.begin(), opaqueEnd, [&](size_t a, size_t b) {
    const MeshDraw &da = frame.meshes[a], &db = frame.meshes[b];
    const bool planeA = da.shape == Shape::Plane, planeB = db.shape == Shape::Plane;
    if (planeA != planeB) return planeB;
    if (planeA) return variant_[a] != variant_[b] ? variant_[a] > variant_[b] : a > b;
    if (da.shape != db.shape) return da.shape < db.shape;
    if (da.builtMesh != db.builtMesh) return da.builtMesh < db.builtMesh;
    if (coarse_[a] != coarse_[b]) return coarse_[a] < coarse_[b];
    if (variant_[a] != variant_[b]) return variant_[a] < variant_[b];
    return nearest_[a] < nearest_[b];
  });
  const auto planes = std::find_if(order_.begin(), opaqueEnd, [&](size_t i) {
    return frame.meshes[i].shape == Shape::Plane;
  });
  orderRunsNearestFirst(frame, static_cast<size_t>(planes - order_.begin()));
  std::stable_sort(opaqueEnd, order_.end(),
                   [&](size_t a, size_t b) { return distance_[a] > distance_[b]; });
  const size_t opaqueCount = static_cast<size_t>(opaqueEnd - order_.begin());
  stats_.inView = order_.size();
  uploadInstances(frame, order_, instanceVbo_);
  drawRuns(frame, order_, 0, opaqueCount, opaqueCount, instanceVbo_, true);
  // The sky only where nothing opaque stands (it lies on the far plane), before the
  // see-through shapes blend over it.
  drawSky(frame, width, height);
  boundMeshProgram_ = nullptr;
  gl.Enable(GL_DEPTH_TEST);
  drawRuns(frame, order_, opaqueCount, order_.size(), opaqueCount, instanceVbo_, true);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
}

bool GlRenderer::sameRun(const DrawList& frame, size_t a, size_t b, bool inView) const {
  const MeshDraw &da = frame.meshes[a], &db = frame.meshes[b];
  const std::vector<uint8_t>& coarse = inView ? coarse_ : casterCoarse_;
  return da.shape == db.shape && da.builtMesh == db.builtMesh && coarse[a] == coarse[b] &&
         (!inView || (variant_[a] == variant_[b] && cut_[a] < 0 && cut_[b] < 0));
}

void GlRenderer::orderRunsNearestFirst(const DrawList& frame, size_t end) {
  runs_.clear();
  for (size_t run = 0; run < end;) {
    size_t next = run + 1;
    while (next < end && sameRun(frame, order_[run], order_[next], true)) ++next;
    runs_.push_back({nearest_[order_[run]], run, next});
    run = next;
  }
  std::stable_sort(runs_.begin(), runs_.end(),
                   [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
  runOrder_.clear();
  for (const Run& r : runs_)
    runOrder_.insert(runOrder_.end(), order_.begin() + std::ptrdiff_t(r.begin),
                     order_.begin() + std::ptrdiff_t(r.end));
  std::copy(runOrder_.begin(), runOrder_.end(), order_.begin());
}

void GlRenderer::uploadInstances(const DrawList& frame, const std::vector<size_t>& order,
                                 GLuint vbo) {
  instances_.clear();
  instances_.reserve(order.size() * Mesh::kInstanceFloats);
  for (size_t idx : order) appendInstance(frame.meshes[idx]);
  gl_->BindBuffer(GL_ARRAY_BUFFER, vbo);
  gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                  instances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::drawRuns(const DrawList& frame, const std::vector<size_t>& order, size_t begin,
                          size_t end, size_t grouped, GLuint vbo, bool inView) {
  const gl::Api& gl = *gl_;
  for (size_t run = begin; run < end;) {
    const MeshDraw& head = frame.meshes[order[run]];
    const Shape shape = head.shape;
    const uint8_t variant = inView ? variant_[order[run]] : 0;
    // Runs of one mesh; a see-through instance is a run of its own, to keep its order.
    size_t next = run + 1;
    if (run < grouped)
      while (next < std::min(grouped, end) && sameRun(frame, order[run], order[next], inView))
        ++next;
    if (run == grouped) {
      gl.Enable(GL_BLEND);
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl.DepthMask(GL_FALSE);
    }
    MeshProgram* program = inView ? useMeshProgram(variant, frame) : nullptr;
    const Mesh* mesh = meshFor(frame, head, (inView ? coarse_ : casterCoarse_)[order[run]]);
    if (mesh && (program || !inView)) {
      // Planes are seen from both sides. Opaque ones come in reverse order, so a strict depth
      // test keeps the later of two coplanar planes on top, as drawing them in order with a
      // less-or-equal test did, while the one on top hides what lies under it before that is
      // shaded.
      const bool plane = inView && shape == Shape::Plane;
      if (plane) gl.Disable(GL_CULL_FACE);
      if (plane && run < grouped) gl.DepthFunc(GL_LESS);
      if (program) setShape(*program, shape);
      if (plane && cut_[order[run]] >= 0)
        drawCutPlane(frame, order[run], variant, vbo, run);
      else
        mesh->drawInstanced(vbo, run, static_cast<GLsizei>(next - run), !inView);
      ++stats_.draws;
      (inView ? stats_.triangles : stats_.casterTriangles) += mesh->triangles() * (next - run);
      if (plane) {
        gl.Enable(GL_CULL_FACE);
        gl.DepthFunc(GL_LEQUAL);
      }
    }
    run = next;
  }
}

uint8_t GlRenderer::coarsestWithin(const DrawList& frame, const MeshDraw& d,
                                   float tolerance) const {
  const float* m = d.model.m;
  auto stretch = [&](int axis, float size) {
    return size * Vec3{m[axis * 4], m[axis * 4 + 1], m[axis * 4 + 2]}.length();
  };
  float scale = std::max(stretch(0, d.size.x), stretch(2, d.size.z));
  // A cylinder's facets run along it: its length does not stretch them out of true.
  if (d.shape != Shape::Cylinder) scale = std::max(scale, stretch(1, d.size.y));
  // Each form strays further than the one before.
  uint8_t level = 0;
  if (d.shape != Shape::Built) {
    for (float error : coarseShapeErrors_[static_cast<int>(d.shape)]) {
      if (!(error * scale < tolerance)) break;
      ++level;
    }
    return level;
  }
  if (!frame.library || d.builtMesh < 0 || size_t(d.builtMesh) >= frame.library->size())
    return 0;
  for (const CoarseMesh& coarse : frame.library->entry(d.builtMesh).coarse) {
    if (!(coarse.error * scale < tolerance)) break;
    ++level;
  }
  return level;
}

const Mesh* GlRenderer::meshFor(const DrawList& frame, const MeshDraw& d, uint8_t level) {
  if (d.shape != Shape::Built) {
    const int shape = static_cast<int>(d.shape);
    return level == 0 ? &meshes_[shape] : coarseShapes_[shape][level - 1].get();
  }
  if (!frame.library || d.builtMesh < 0 || size_t(d.builtMesh) >= frame.library->size())
    return nullptr;
  if (frame.library != builtFrom_) {  // ids of another library name other meshes
    built_.clear();
    builtFrom_ = frame.library;
  }
  const size_t id = static_cast<size_t>(d.builtMesh);
  if (built_.size() <= id) built_.resize(id + 1);
  const MeshLibrary::Entry& e = frame.library->entry(d.builtMesh);
  std::vector<std::unique_ptr<Mesh>>& levels = built_[id];
  if (levels.size() <= level) levels.resize(size_t(level) + 1);
  if (!levels[level]) {
    const MeshData& data = level == 0 ? e.data : e.coarse[level - 1u].data;
    if (data.indices.empty()) return nullptr;
    levels[level] = std::make_unique<Mesh>();
    levels[level]->upload(*gl_, data);
  }
  return levels[level].get();
}

void GlRenderer::appendInstance(const MeshDraw& d) {
  const float* m = d.model.m;
  // Normal matrix: inverse transpose of the upper 3x3 (columns a, b, c).
  Vec3 a{m[0], m[1], m[2]}, b{m[4], m[5], m[6]}, c{m[8], m[9], m[10]};
  Vec3 r0 = cross(b, c), r1 = cross(c, a), r2 = cross(a, b);
  float det = dot(a, r0);
  float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // (M^-1)^T has columns r0, r1, r2 divided by the determinant.
  const float data[Mesh::kInstanceFloats] = {m[0],       m[1],       m[2],
                                             m[3],       m[4],       m[5],
                                             m[6],       m[7],       m[8],
                                             m[9],       m[10],      m[11],
                                             m[12],      m[13],      m[14],
                                             m[15],      r0.x * inv, r0.y * inv,
                                             r0.z * inv, d.size.x,   r1.x * inv,
                                             r1.y * inv, r1.z * inv, d.size.y,
                                             r2.x * inv, r2.y * inv, r2.z * inv,
                                             d.size.z,   d.color.r,  d.color.g,
                                             d.color.b,  d.color.a,  static_cast<float>(d.pattern),
                                             d.offsetX,  d.offsetY,  0,
                                             d.tilingX,  d.tilingY,  0,
                                             0};
  instances_.insert(instances_.end(), std::begin(data), std::end(data));
}

void GlRenderer::drawParticles(const DrawList& frame, const Mat4& viewProj) {
  if (frame.particles.empty()) return;
  const gl::Api& gl = *gl_;
  Vec3 right = frame.view.rotation.right(), up = frame.view.rotation.up();
  scratch_.clear();
  for (const ParticleDraw& p : frame.particles) {
    Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    const Vec3 corners[6] = {p.position - r - u, p.position + r - u, p.position + r + u,
                             p.position - r - u, p.position + r + u, p.position - r + u};
    const float uvs[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 6; ++i)
      scratch_.insert(scratch_.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i][0],
                                       uvs[i][1], p.color.r, p.color.g, p.color.b, p.color.a});
  }
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  particleShader_.use();
  gl.UniformMatrix4fv(particleShader_.at("uViewProj"), 1, GL_FALSE, viewProj.m);
  streamVertices(particleVao_, particleVbo_, scratch_);
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size() / 9));
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
}

void GlRenderer::drawUi(const UiBatch& ui, int width, int height) {
  if (ui.vertexCount() == 0) return;
  const gl::Api& gl = *gl_;
  gl.Disable(GL_DEPTH_TEST);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  uiShader_.use();
  gl.Uniform2f(uiShader_.at("uScreen"), float(width), float(height));
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, fontTexture_);
  gl.Uniform1i(uiShader_.at("uFont"), 0);
  streamVertices(uiVao_, uiVbo_, ui.vertices());
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui.vertexCount()));
  gl.Disable(GL_BLEND);
}

}  // namespace gw

#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font_atlas.h"
#include "engine/render/gl_shaders.h"

namespace gw {

Pattern patternFromName(std::string_view name) {
  struct Entry {
    std::string_view name;
    Pattern pattern;
  };
  static constexpr Entry kTable[] = {
      {"stripes", Pattern::Stripes}, {"checker", Pattern::Checker}, {"tread", Pattern::Tread},
      {"road", Pattern::Road},       {"grass", Pattern::Grass},     {"sand", Pattern::Sand},
  };
  for (const Entry& e : kTable)
    if (e.name == name) return e.pattern;
  return Pattern::None;
}

Mat4 perspective(float fovDeg, float aspect, float n, float f) {
  // Camera space looks down +Z (the engine's forward), so depth grows with z.
  Mat4 m;
  float t = 1.0f / std::tan(fovDeg * kDegToRad * 0.5f);
  for (float& v : m.m) v = 0;
  m.m[0] = t / aspect;
  m.m[5] = t;
  m.m[10] = (f + n) / (f - n);
  m.m[11] = 1;
  m.m[14] = -2 * f * n / (f - n);
  return m;
}

Mat4 viewMatrix(Vec3 position, const Quat& rotation) {
  return Mat4::trs({}, rotation.conjugate(), {1, 1, 1}) * Mat4::trs(-position, {}, {1, 1, 1});
}

namespace {

struct Frustum {
  float planes[6][4];
  explicit Frustum(const Mat4& vp) {
    auto row = [&](int r, int c) { return vp.m[c * 4 + r]; };
    for (int i = 0; i < 6; ++i) {
      int axis = i / 2;
      float sign = (i % 2) ? -1.0f : 1.0f;
      float len = 0;
      for (int c = 0; c < 4; ++c) {
        planes[i][c] = row(3, c) + sign * row(axis, c);
        if (c < 3) len += planes[i][c] * planes[i][c];
      }
      len = std::sqrt(len);
      if (len > 0)
        for (float& p : planes[i]) p /= len;
    }
  }
  bool mayContain(const MeshDraw& d) const {
    const float* m = d.model.m;
    Vec3 centre{m[12], m[13], m[14]};
    auto colLen = [&](int c) { return Vec3{m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}.length(); };
    float r =
        d.shape == Shape::Built
            ? d.radius * std::max({colLen(0), colLen(1), colLen(2)})
            : 0.5f *
                  Vec3{d.size.x * colLen(0), d.size.y * colLen(1), d.size.z * colLen(2)}.length();
    for (const auto& p : planes)
      if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -r) return false;
    return true;
  }
};

}  // namespace

GlRenderer::~GlRenderer() {
  if (!gl_) return;
  GLuint buffers[] = {uiVbo_, particleVbo_, instanceVbo_};
  gl_->DeleteBuffers(3, buffers);
  GLuint arrays[] = {uiVao_, particleVao_};
  gl_->DeleteVertexArrays(2, arrays);
  if (fontTexture_) gl_->DeleteTextures(1, &fontTexture_);
}

bool GlRenderer::init(const gl::Api& gl, const FontAtlas* font, std::string& error) {
  gl_ = &gl;
  if (!meshShader_.build(gl, "mesh", shaders::kMeshVertex, shaders::kMeshFragment,
                         {"aPos", "aNormal", "aUv", "iModel0", "iModel1", "iModel2", "iModel3",
                          "iNormal0", "iNormal1", "iNormal2", "iColor", "iPattern", "iTiling"},
                         error) ||
      !uiShader_.build(gl, "ui", shaders::kUiVertex, shaders::kUiFragment,
                       {"aPos", "aUv", "aColor", "aParams"}, error) ||
      !particleShader_.build(gl, "particles", shaders::kParticleVertex, shaders::kParticleFragment,
                             {"aPos", "aUv", "aColor"}, error))
    return false;
  for (Shape s : {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Plane, Shape::Quad})
    meshes_[static_cast<int>(s)].upload(gl, buildShape(s));
  gl.GenBuffers(1, &instanceVbo_);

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

void GlRenderer::streamVertices(GLuint vao, GLuint vbo, const std::vector<float>& data) {
  gl_->BindVertexArray(vao);
  gl_->BindBuffer(GL_ARRAY_BUFFER, vbo);
  gl_->BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                  data.data(), GL_STREAM_DRAW);
}

void GlRenderer::draw(const DrawList& frame, int width, int height) {
  const gl::Api& gl = *gl_;
  gl.Viewport(0, 0, width, height);
  const Color& cc = frame.view.clearColor;
  gl.ClearColor(cc.r, cc.g, cc.b, 1);
  gl.DepthMask(GL_TRUE);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.view.hasCamera && width > 0 && height > 0) {
    const ViewSetup& v = frame.view;
    Mat4 viewProj =
        perspective(v.fieldOfView, float(width) / float(height), v.nearClip, v.farClip) *
        viewMatrix(v.position, v.rotation);
    drawMeshes(frame, viewProj);
    drawParticles(frame, viewProj);
  }
  drawUi(frame.ui, width, height);
  gl.BindVertexArray(0);
}

void GlRenderer::drawMeshes(const DrawList& frame, const Mat4& viewProj) {
  const gl::Api& gl = *gl_;
  const ViewSetup& v = frame.view;
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CW);  // outward faces wind clockwise once projected (camera looks down +Z)
  meshShader_.use();
  gl.UniformMatrix4fv(meshShader_.at("uViewProj"), 1, GL_FALSE, viewProj.m);
  Vec3 l = v.lightDirection.normalized();
  gl.Uniform3f(meshShader_.at("uLightDir"), l.x, l.y, l.z);
  float k = v.lightIntensity;
  gl.Uniform3f(meshShader_.at("uLightColor"), v.lightColor.r * k, v.lightColor.g * k,
               v.lightColor.b * k);
  gl.Uniform3f(meshShader_.at("uSky"), v.clearColor.r, v.clearColor.g, v.clearColor.b);
  gl.Uniform3f(meshShader_.at("uCamPos"), v.position.x, v.position.y, v.position.z);
  float far = std::max(v.farClip, v.nearClip + 1);
  gl.Uniform2f(meshShader_.at("uFog"), std::min(80.0f, far * 0.5f), far);

  // Opaque ones grouped by shape (one instanced draw each), then the see-through ones back to
  // front.
  order_.resize(frame.meshes.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  auto dist = [&](size_t i) {
    const float* m = frame.meshes[i].model.m;
    Vec3 p{m[12], m[13], m[14]};
    return (p - v.position).lengthSq();
  };
  auto opaqueEnd = std::stable_partition(order_.begin(), order_.end(),
                                         [&](size_t i) { return frame.meshes[i].color.a >= 1; });
  std::stable_sort(order_.begin(), opaqueEnd, [&](size_t a, size_t b) {
    const MeshDraw &da = frame.meshes[a], &db = frame.meshes[b];
    return da.shape != db.shape ? da.shape < db.shape : da.builtMesh < db.builtMesh;
  });
  std::stable_sort(opaqueEnd, order_.end(), [&](size_t a, size_t b) { return dist(a) > dist(b); });

  // Shapes outside the view are not sent at all (most of a level is behind or beside the
  // camera); the bounding sphere is tested against the six planes of the view.
  Frustum frustum(viewProj);
  order_.erase(std::remove_if(order_.begin(), order_.end(),
                              [&](size_t i) { return !frustum.mayContain(frame.meshes[i]); }),
               order_.end());
  opaqueEnd = std::stable_partition(order_.begin(), order_.end(),
                                    [&](size_t i) { return frame.meshes[i].color.a >= 1; });

  instances_.clear();
  instances_.reserve(order_.size() * Mesh::kInstanceFloats);
  for (size_t idx : order_) appendInstance(frame.meshes[idx]);
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                instances_.data(), GL_STREAM_DRAW);

  const GLint uShape = meshShader_.at("uShape");
  const size_t opaqueCount = static_cast<size_t>(opaqueEnd - order_.begin());
  for (size_t run = 0; run < order_.size();) {
    const MeshDraw& head = frame.meshes[order_[run]];
    const Shape shape = head.shape;
    // Runs of one mesh; a see-through instance is a run of its own, to keep its order.
    size_t next = run + 1;
    if (run < opaqueCount)
      while (next < opaqueCount && frame.meshes[order_[next]].shape == shape &&
             frame.meshes[order_[next]].builtMesh == head.builtMesh)
        ++next;
    if (run == opaqueCount) {
      gl.Enable(GL_BLEND);
      gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl.DepthMask(GL_FALSE);
    }
    // Planes are seen from both sides.
    if (shape == Shape::Plane) gl.Disable(GL_CULL_FACE);
    gl.Uniform1i(uShape, static_cast<int>(shape));
    if (const Mesh* mesh = meshFor(frame, head))
      mesh->drawInstanced(instanceVbo_, run, static_cast<GLsizei>(next - run));
    if (shape == Shape::Plane) gl.Enable(GL_CULL_FACE);
    run = next;
  }
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_CULL_FACE);
}

const Mesh* GlRenderer::meshFor(const DrawList& frame, const MeshDraw& d) {
  if (d.shape != Shape::Built) return &meshes_[static_cast<int>(d.shape)];
  if (!frame.library || d.builtMesh < 0 || size_t(d.builtMesh) >= frame.library->size())
    return nullptr;
  if (frame.library != builtFrom_) {  // ids of another library name other meshes
    built_.clear();
    builtFrom_ = frame.library;
  }
  const size_t id = static_cast<size_t>(d.builtMesh);
  if (built_.size() <= id) built_.resize(id + 1);
  if (!built_[id]) {
    const MeshData& data = frame.library->entry(d.builtMesh).data;
    if (data.indices.empty()) return nullptr;
    built_[id] = std::make_unique<Mesh>();
    built_[id]->upload(*gl_, data);
  }
  return built_[id].get();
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

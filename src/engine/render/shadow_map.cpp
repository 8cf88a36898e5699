#include "engine/render/shadow_map.h"

#include <cmath>

#include "engine/render/draw_list.h"

namespace gw {

SunShadowBox fitSunShadow(Vec3 sunDirection, Vec3 focus, float radius, float depth,
                          int mapSize) {
  Vec3 f = sunDirection.normalized();
  // Any up that is not along the rays; the box's roll does not matter.
  Vec3 up = std::fabs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  Vec3 r = cross(up, f).normalized();
  Vec3 u = cross(f, r);
  const float texel = 2 * radius / float(mapSize);
  float cx = std::round(dot(r, focus) / texel) * texel;
  float cy = std::round(dot(u, focus) / texel) * texel;
  float cz = dot(f, focus);
  SunShadowBox box;
  float* m = box.viewProj.m;  // column-major: m[column * 4 + row]
  const Vec3 rows[3] = {r * (1 / radius), u * (1 / radius), f * (1 / depth)};
  const float shift[3] = {-cx / radius, -cy / radius, -cz / depth};
  for (int row = 0; row < 3; ++row) {
    m[0 * 4 + row] = rows[row].x;
    m[1 * 4 + row] = rows[row].y;
    m[2 * 4 + row] = rows[row].z;
    m[3 * 4 + row] = shift[row];
  }
  m[3] = m[7] = m[11] = 0;
  m[15] = 1;
  Mat4 half;  // -1..1 to 0..1 on every axis
  half.m[0] = half.m[5] = half.m[10] = 0.5f;
  half.m[12] = half.m[13] = half.m[14] = 0.5f;
  box.toMap = half * box.viewProj;
  box.texelMetres = texel;
  return box;
}

Vec3 shadowFocus(const ViewSetup& view, float radius) {
  Vec3 ahead = view.rotation.forward();
  ahead.y = 0;
  float len = ahead.length();
  ahead = len > 1e-3f ? ahead * (1 / len) : Vec3{};
  Vec3 p = view.position + ahead * (radius * 0.55f);
  p.y = 0;
  return p;
}

ShadowMap::~ShadowMap() {
  if (!gl_) return;
  if (fbo_) gl_->DeleteFramebuffers(1, &fbo_);
  if (texture_) gl_->DeleteTextures(1, &texture_);
}

bool ShadowMap::init(const gl::Api& gl, int size) {
  gl_ = &gl;
  size_ = size;
  GLint previous = 0;
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  gl.GenTextures(1, &texture_);
  gl.BindTexture(GL_TEXTURE_2D, texture_);
  // Float depth: the software rasteriser compares it as read, without unpacking 24-bit
  // integers first, and it is filterable with comparison on ES 3.0 as well.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT,
                GL_FLOAT, nullptr);
  // Linear filtering of a compared depth texture gives each tap a 2x2 soft edge.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.GenFramebuffers(1, &fbo_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  gl.DrawBuffers(1, &none);
  gl.ReadBuffer(GL_NONE);
  bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return complete;
}

void ShadowMap::beginDraw() const {
  gl_->BindFramebuffer(GL_FRAMEBUFFER, fbo_);
  gl_->Viewport(0, 0, size_, size_);
  gl_->DepthMask(GL_TRUE);
  gl_->Clear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace gw

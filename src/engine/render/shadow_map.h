#pragma once
// The sun's shadow: a depth texture seen from the sun through an orthographic box that
// follows the camera, and the fitting of that box.
#include "engine/core/math.h"
#include "engine/render/gl_api.h"

namespace gw {

struct ViewSetup;

struct SunShadowBox {
  Mat4 viewProj;      // world to the sun's clip space (-1..1 on every axis)
  Mat4 toMap;         // world to map coordinates: 0..1 across, depth 0..1
  float texelMetres;  // one map texel on the ground, across the sun's rays
};

// A box `radius` metres around `focus` across the sun's rays, `depth` metres along them each
// way. The box moves in whole texels, so shadow edges hold still while the camera moves.
// `sunDirection` is the way the light travels and must not be zero.
SunShadowBox fitSunShadow(Vec3 sunDirection, Vec3 focus, float radius, float depth,
                          int mapSize);

// Where the box centres for this view: ahead of the camera on the ground, where the player
// looks and shadows matter most.
Vec3 shadowFocus(const ViewSetup& view, float radius);

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // False when the depth framebuffer is incomplete (shadows are then left out).
  bool init(const gl::Api& gl, int size);
  // Binds the map for drawing depth into it (cleared); the caller restores its framebuffer.
  void beginDraw() const;
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  const gl::Api* gl_ = nullptr;
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace gw

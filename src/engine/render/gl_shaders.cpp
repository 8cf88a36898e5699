/*
 * Holds the GLSL source the renderer draws with, as plain string constants, for the lit shapes,
 * the sun's depth pass, the sky, the UI and the particles. None of the strings has a #version line
 * or a default float precision, so both, along with the variant #defines, have to go ahead of them
 * when a shader is built. The mesh stages also need the lighting text before their own: the vertex
 * stage calls it under PLANAR, the fragment stage otherwise. GLOW skips surface, shadow and lamps
 * whatever else is defined, and ROAD shows only together with PATTERNED.
 */
#include "engine/render/gl_shaders.h"

namespace gw::shaders {

// The sun's and the sky's light on a face, for both stages: per pixel on curved shapes, per
// vertex on flat ones.
const char* const kMeshLighting = R"(
uniform vec3 uToSun;  // unit length
uniform vec3 uLightColor;
// The sky's light on a face turned straight down and straight up.
uniform vec3 uAmbientBelow;
uniform vec3 uAmbientAbove;
// Sky above, warm ground bounce below.
vec3 skyLight(vec3 n) { return mix(uAmbientBelow, uAmbientAbove, n.y * 0.5 + 0.5); }
// Before the shadow; a face turned away from the sun gets none.
vec3 sunLight(vec3 n) { return uLightColor * (max(dot(n, uToSun), 0.0) * 0.75); }
)";

// Size is applied before the instance matrix, so normals are divided by it: at size (2, 1, 1) a
// 45-degree normal (0.71, 0.71, 0) becomes (0.45, 0.89, 0). The 1e-4 floor keeps a zero thickness
// from dividing by zero. Pattern coordinates come from the sized local position, so patterns move
// with the shape; the sides of shape 1 unroll around the girth, 6.28 m for a width of 2.
// iPattern.x must round to 0..12, the range of uPatternMap. PLANAR outputs are flat, taken from
// one vertex per triangle, so that variant suits only meshes whose faces are truly flat.
const char* const kMeshVertex = R"(
// The same corner lands on the same spot in every variant, so a plane drawn in two parts, each
// with its own program, has no crack between them.
invariant gl_Position;
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv;
// Per instance: the world matrix, the normal matrix with the size in its w column, the
// colour, the pattern (id, offset) and its tiling.
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec4 iNormal0;
in vec4 iNormal1;
in vec4 iNormal2;
in vec4 iColor;
in vec4 iPattern;
in vec4 iTiling;
uniform mat4 uViewProj;
uniform int uShape;
// World to shadow-map coordinates (0..1 and depth 0..1); the normal offset, in metres, keeps
// lit faces from shadowing themselves.
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
// Per pattern: units per metre over the repeat (xy), one over the repeat (zw).
uniform vec4 uPatternMap[13];
out vec3 vNormal;
out vec3 vWorld;
out vec2 vCoord;
out vec2 vUv;
out vec3 vShadow;
flat out vec4 vColor;
flat out vec4 vPattern;
flat out vec3 vSize;
flat out float vLayer;
#ifdef PLANAR
// A flat surface has one normal and shows the camera one side only, so its light from the sun
// and the sky is the same at every pixel: chosen and worked out here.
uniform vec3 uCamPos;
flat out vec3 vPlaneNormal;
flat out vec3 vAmbient;
flat out vec3 vSun;
#endif
void main() {
  vec3 size = vec3(iNormal0.w, iNormal1.w, iNormal2.w);
  vec3 lp = aPos * size;
  vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(lp, 1.0);
  vWorld = w.xyz;
  mat3 nm = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz);
  vNormal = normalize(nm * (aNormal / max(size, vec3(1e-4))));
  vShadow = (uShadowMatrix * vec4(w.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
  vColor = iColor;
  vPattern = iPattern;
  vSize = size;
  // Pattern coordinates in metres on the surface, so patterns keep their size on any shape.
  vec3 an = abs(aNormal);
  if (uShape == 1 && an.y < 0.5) {
    vCoord = vec2(aUv.x * 3.14159 * max(size.x, size.z), lp.y);
  } else if (uShape == 2) {
    vCoord = aUv * vec2(3.14159 * size.x, 1.5708 * size.y);
  } else if (an.y >= an.x && an.y >= an.z) {
    vCoord = lp.xz;
  } else if (an.x >= an.z) {
    vCoord = lp.zy;
  } else {
    vCoord = lp.xy;
  }
  vCoord *= iTiling.xy;
  // The pattern's texture coordinates are a linear function of vCoord, so they are worked out
  // per vertex rather than per pixel.
  int pattern = int(iPattern.x + 0.5);
  vec4 map = uPatternMap[pattern];
  vUv = vCoord * map.xy + iPattern.yz * map.zw;
  vLayer = float(pattern);
#ifdef PLANAR
  vec3 n = normalize(vNormal);
  if (dot(uCamPos - w.xyz, n) < 0.0) n = -n;
  vPlaneNormal = n;
  vAmbient = skyLight(n);
  vSun = sunLight(n);
#endif
  gl_Position = uViewProj * w;
}
)";

// Built in variants (see MeshVariant): a software GL shades both sides of every branch, so
// each surface's pixels pay only for the features compiled in. PATTERNED: a texture layer;
// ROAD: and the markings; GLOW: unlit (lamps, lenses); SHADOWED: the sun's shadow map; LAMPS:
// the local lights; PLANAR: a flat surface, lit per vertex.
const char* const kMeshFragment = R"(
#define MAX_LOCAL_LIGHTS 8
in vec3 vNormal;
in vec3 vWorld;
in vec2 vCoord;
in vec2 vUv;
in vec3 vShadow;
flat in vec4 vColor;
flat in vec4 vPattern;
flat in vec3 vSize;
flat in float vLayer;
#ifdef PLANAR
flat in vec3 vPlaneNormal;
flat in vec3 vAmbient;
flat in vec3 vSun;
#endif
uniform vec3 uHorizon;
uniform vec3 uCamPos;
uniform vec2 uFog;  // start (m), density (log2 e per metre)
uniform highp sampler2DArray uPatterns;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowParams;  // one texel in map units, depth bias
// Lamps: position and range; colour times intensity and the cosine of the cone's edge
// (-2: all round); the way the cone points and the cosine where it is at full strength.
uniform int uLocalCount;
uniform vec4 uLocalPos[MAX_LOCAL_LIGHTS];
uniform vec4 uLocalColor[MAX_LOCAL_LIGHTS];
uniform vec4 uLocalDir[MAX_LOCAL_LIGHTS];
out vec4 fragColor;

#ifdef ROAD
// Coverage of the band lo..hi around x, filtered over the pixel's footprint so thin lines
// neither vanish nor crawl in the distance.
float band(float x, float lo, float hi) {
  float w = max(fwidth(x), 1e-4);
  return clamp((min(hi, x + 0.5 * w) - max(lo, x - 0.5 * w)) / w, 0.0, 1.0);
}

vec3 roadMarkings(vec3 col) {
  vec2 c = vCoord;
  float half_ = max(vSize.x, 0.5) * 0.5;
  // Centre-line dashes 3 m long with 6 m gaps, from a triangle wave over the 9 m period so its
  // derivative has no seam.
  float along = c.y / 9.0 + vPattern.z;
  float tri = abs(fract(along + 0.25) - 0.5);
  float wa = max(fwidth(along), 1e-4);
  float dash = clamp((1.0 / 6.0 - tri) / wa + 0.5, 0.0, 1.0);
  float centre = band(c.x, -0.08, 0.08) * dash;
  float ax = abs(c.x);
  float edge = band(ax, half_ - 0.35, half_ - 0.2);
  return mix(col, vec3(0.92, 0.92, 0.85), max(centre, edge));
}
#endif

vec3 surface(vec3 base) {
#ifdef PATTERNED
  vec3 col = base * texture(uPatterns, vec3(vUv, vLayer)).rgb * 2.0;
#ifdef ROAD
  col = roadMarkings(col);
#endif
  return col;
#else
  return base;
#endif
}

#ifdef SHADOWED
float sunShadow() {
  vec3 p = vShadow;
  vec2 edge = abs(p.xy - 0.5) * 2.0;
  float outside = max(edge.x, edge.y);
  if (outside >= 1.0 || p.z >= 1.0) return 1.0;
  float t = uShadowParams.x;
  float z = p.z - uShadowParams.y;
  // Four filtered taps: sixteen texels compared, a soft edge a few centimetres wide.
  float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, z)) +
            texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, z)) +
            texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, z)) +
            texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, z));
  // Fade out towards the edge of the map, so its border never shows as a line.
  return mix(s * 0.25, 1.0, smoothstep(0.8, 1.0, outside));
}
#endif

#ifdef LAMPS
vec3 localLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < MAX_LOCAL_LIGHTS; ++i) {
    if (i >= uLocalCount) break;
    vec3 d = uLocalPos[i].xyz - vWorld;
    float dist = length(d);
    float range = uLocalPos[i].w;
    if (dist >= range) continue;
    vec3 ld = d / max(dist, 1e-3);
    float k = 1.0 - (dist * dist) / (range * range);
    float att = k * k / (1.0 + 0.05 * dist * dist);
    float cone = 1.0;
    if (uLocalColor[i].w > -1.5)
      cone = smoothstep(uLocalColor[i].w, uLocalDir[i].w, dot(-ld, uLocalDir[i].xyz));
    sum += uLocalColor[i].rgb * (max(dot(n, ld), 0.0) * 0.85 + 0.15) * att * cone;
  }
  return sum;
}
#endif

void main() {
#ifdef GLOW
  vec3 lit = vColor.rgb;  // a lamp shines by itself
#else
#ifdef PLANAR
  vec3 n = vPlaneNormal;
  vec3 ambient = vAmbient;
  vec3 sun = vSun;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 ambient = skyLight(n);
  vec3 sun = sunLight(n);
#endif
#ifdef SHADOWED
  // A face turned away from the sun gets none of its light, shadowed or not.
  vec3 light = ambient + sun * sunShadow();
#else
  vec3 light = ambient + sun;
#endif
#ifdef LAMPS
  light += localLights(n);
#endif
  vec3 lit = surface(vColor.rgb) * light;
#endif
  float dist = length(vWorld - uCamPos);
  float fog = 1.0 - exp2(-max(dist - uFog.x, 0.0) * uFog.y);
  fragColor = vec4(mix(lit, uHorizon, fog), vColor.a);
}
)";

// Depth only, from the sun: the same instances, nothing but where they are.
const char* const kShadowVertex = R"(
in vec3 aPos;
in vec4 iModel0;
in vec4 iModel1;
in vec4 iModel2;
in vec4 iModel3;
in vec4 iNormal0;
in vec4 iNormal1;
in vec4 iNormal2;
uniform mat4 uViewProj;
void main() {
  vec3 size = vec3(iNormal0.w, iNormal1.w, iNormal2.w);
  gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos * size, 1.0));
}
)";

// The colour is a constant because the pass is drawn for its depth, which the rasteriser takes
// from gl_Position. Nothing is discarded and the instance colour is not read, so a see-through
// shape casts as solid a shadow as an opaque one. The vertex stage above has to place corners just
// as the mesh one does, size first and then the instance matrix, or shadows would come away from
// their shapes.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky where nothing stands: a gradient from the horizon's haze up to the zenith, with the
// sun's (or the moon's) glow. It is worked out per vertex of a coarse grid over the screen and
// only blended per pixel, since the sky can be half the screen and a software rasteriser pays
// for every pixel's arithmetic.
const char* const kSkyVertex = R"(
in vec2 aPos;
uniform vec3 uRayForward;
uniform vec3 uRayRight;  // scaled by the half-width of the view at distance 1
uniform vec3 uRayUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;  // towards the sun
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
  vec3 dir = normalize(uRayForward + aPos.x * uRayRight + aPos.y * uRayUp);
  float h = dir.y;
  vec3 col = h >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.55, h))
                      : mix(uHorizon, uHorizon * 0.82, smoothstep(0.0, -0.25, h));
  float s = max(dot(dir, uSunDir), 0.0);
  col += uSunColor * (pow(s, 24.0) * 0.25 + pow(s, 400.0) * 0.6);
  vColor = col;
  gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

// The vertex stage puts the grid at z = w = 1, the far plane, so with a depth buffer cleared to 1
// a strict less-than test would reject it. With w at 1 the colour blends linearly across the
// screen. The tight part of the glow, the power of 400, falls to half about 3.4 degrees from the
// sun, so a much coarser grid would lose or distort it. At the horizon the gradient equals
// uHorizon, the colour the mesh fog fades to, which lets far shapes melt into the sky.
const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Positions are in pixels from the top left with y down, hence the flip: on an 800 by 600 screen,
// (200, 150) lands at (-0.5, 0.5). Depth is the same for the whole UI, so what covers what rests
// on draw order, with the depth test off. aParams is interpolated, not flat, so the corners of one
// shape must carry equal values or its mode and radius would drift across it.
const char* const kUiVertex = R"(
in vec2 aPos;
in vec2 aUv;
in vec4 aColor;
in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The rounded rectangle uses the signed distance to its edge in pixels, turned into one pixel of
// smoothing. With half size 50 by 20 and radius 8, the point (50, 0) gives q = (8, -12), distance
// 0 and coverage 0.5, while the corner (50, 20) gives 3.3 and coverage 0. A radius of 0 skips this
// and fills the quad. For a disc of radius 10 one pixel is 0.1 in uv; a ring width of 0 leaves it
// filled. Colour is not multiplied by alpha, so blending has to weight it by source alpha.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  float mode = vParams.x;
  float a = 1.0;
  if (mode < 0.5) {  // rectangle; uv = pixels from the centre, params = radius, half size
    float r = vParams.y;
    if (r > 0.0) {
      vec2 q = abs(vUv) - vParams.zw + vec2(r);
      float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
      a = clamp(0.5 - d, 0.0, 1.0);
    }
  } else if (mode < 1.5) {  // glyph coverage from the atlas
    a = texture(uFont, vUv).r;
  } else {  // disc or ring; uv -1..1, params = ring width (0..1), radius in pixels
    float d = length(vUv);
    float px = 1.0 / max(vParams.z, 1.0);
    a = clamp((1.0 - d) / px + 0.5, 0.0, 1.0);
    if (vParams.y > 0.0) a *= clamp((d - (1.0 - vParams.y)) / px + 0.5, 0.0, 1.0);
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Corners arrive in world space and only the view-projection is applied, so each billboard must
// already be turned to the camera and sized when its vertices are written. Unlike the meshes,
// there are no per-instance inputs: colour is repeated at each corner.
const char* const kParticleVertex = R"(
in vec3 aPos;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Opacity falls in a straight line from the centre to nothing at distance 1, so uv has to run from
// -1 to 1 across the billboard: (0.3, 0.4) keeps half the alpha, (0.6, 0.8) none. The clamp stops
// the corners, up to 1.41 away, from going negative. Those clear pixels are still written, not
// discarded, so with depth writes on they would hide what is drawn behind them later. Neither
// light nor fog is applied; the vertex colour has to include whatever is wanted of them.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vUv);
  fragColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - d, 0.0, 1.0));
}
)";

}  // namespace gw::shaders

#include "engine/render/gl_shaders.h"

namespace gw::shaders {

const char* const kMeshVertex = R"(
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
out vec3 vNormal;
out vec3 vWorld;
out vec2 vCoord;
flat out vec4 vColor;
flat out vec4 vPattern;
flat out vec3 vSize;
void main() {
  vec3 size = vec3(iNormal0.w, iNormal1.w, iNormal2.w);
  vec3 lp = aPos * size;
  vec4 w = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(lp, 1.0);
  vWorld = w.xyz;
  mat3 nm = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz);
  vNormal = normalize(nm * (aNormal / max(size, vec3(1e-4))));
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
  gl_Position = uViewProj * w;
}
)";

const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vCoord;
flat in vec4 vColor;
flat in vec4 vPattern;
flat in vec3 vSize;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uCamPos;
uniform vec2 uFog;
out vec4 fragColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

vec3 surface(vec3 base) {
  vec2 c = vCoord;
  int pattern = int(vPattern.x + 0.5);
  vec2 uOffset = vPattern.yz;
  if (pattern == 1) {  // stripes, 1 m
    return mix(base, base * 0.6, step(0.5, fract(c.x + uOffset.x)));
  } else if (pattern == 2) {  // checker, 1 m
    vec2 q = floor(c + uOffset);
    return mod(q.x + q.y, 2.0) < 0.5 ? base : base * 0.75;
  } else if (pattern == 3) {  // track tread: bars across, 0.35 m apart
    vec2 q = c / 0.35 + uOffset;
    float bar = step(0.55, fract(q.y)) * step(0.12, fract(q.x * 0.5));
    return mix(base, base * 0.4, bar);
  } else if (pattern == 4) {  // road: asphalt, dashed centre line, edge lines
    vec3 col = base * (0.85 + 0.15 * noise(c * 6.0));
    float half_ = max(vSize.x, 0.5) * 0.5;
    float along = c.y / 4.0 + uOffset.y;
    float centre = step(abs(c.x), 0.08) * step(fract(along), 0.5);
    float edge = step(half_ - 0.35, abs(c.x)) * step(abs(c.x), half_ - 0.2);
    return mix(col, vec3(0.92, 0.92, 0.85), max(centre, edge));
  } else if (pattern == 5) {  // grass
    vec2 q = c + uOffset;
    float n = noise(q * 0.7) * 0.6 + noise(q * 4.0) * 0.3 + hash(floor(q * 24.0)) * 0.1;
    return base * (0.75 + 0.5 * n);
  } else if (pattern == 6) {  // sand: soft ripples and grain
    vec2 q = c + uOffset;
    float ripple = sin(q.x * 4.0 + noise(q * 0.8) * 6.0) * 0.5 + 0.5;
    return base * (0.88 + 0.08 * ripple + 0.08 * hash(floor(q * 40.0)));
  }
  return base;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 l = normalize(-uLightDir);
  float diffuse = max(dot(n, l), 0.0);
  // Sky above, warm ground bounce below.
  vec3 ambient = mix(vec3(0.32, 0.3, 0.27), uSky * 0.55 + vec3(0.12), n.y * 0.5 + 0.5);
  vec3 lit = surface(vColor.rgb) * (ambient + uLightColor * diffuse * 0.75);
  float dist = length(vWorld - uCamPos);
  float fog = clamp((dist - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(lit, uSky, fog * 0.8), vColor.a);
}
)";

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

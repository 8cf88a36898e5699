#include "engine/core/math.h"

#include <algorithm>

namespace gw {

namespace {
// A turn about a unit axis. The sine of a zero half-angle is that zero, sign and all, and its
// cosine is 1: most turns built from euler angles leave two axes alone and skip their sine.
Quat unitAxisAngle(Vec3 a, float degrees) {
  float h = degrees * kDegToRad * 0.5f;
  if (h == 0) return {a.x * h, a.y * h, a.z * h, 1.0f};
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}
}  // namespace

// An axis of length 1 to the bit (the usual {0, 1, 0}) would be divided by exactly 1.
Quat Quat::axisAngle(Vec3 axis, float degrees) {
  return unitAxisAngle(axis.lengthSq() == 1.0f ? axis : axis.normalized(), degrees);
}

Quat Quat::euler(float pitchDeg, float yawDeg, float rollDeg) {
  return unitAxisAngle({0, 1, 0}, yawDeg) * unitAxisAngle({1, 0, 0}, pitchDeg) *
         unitAxisAngle({0, 0, 1}, rollDeg);
}

float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

namespace {
// The steps of eulerAngles (the inverse of Y * X * Z), shared with yawDegrees so that both give
// the same bits.
float sinPitchOf(const Quat& q) { return std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f); }
bool nearGimbalLock(float sinPitch) { return std::fabs(sinPitch) > 0.9999f; }
float yawOf(const Quat& q, float sinPitch) {
  if (nearGimbalLock(sinPitch))
    return std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
  return std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
}
float cleanDegrees(float d) {
  float w = wrapDegrees(d);
  return (w > 359.9995f) ? 0.0f : w;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
  Quat q = normalized();
  float sinPitch = sinPitchOf(q);
  float pitch = std::asin(sinPitch);
  float yaw = yawOf(q, sinPitch);
  float roll = nearGimbalLock(sinPitch) ? 0.0f
                                        : std::atan2(2.0f * (q.x * q.y + q.w * q.z),
                                                     1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  return {cleanDegrees(pitch * kRadToDeg), cleanDegrees(yaw * kRadToDeg),
          cleanDegrees(roll * kRadToDeg)};
}

float Quat::yawDegrees() const {
  Quat q = normalized();
  return cleanDegrees(yawOf(q, sinPitchOf(q)) * kRadToDeg);
}

float angleBetween(const Quat& a, const Quat& b) {
  Quat d = a.conjugate() * b;
  float w = std::clamp(std::fabs(d.normalized().w), 0.0f, 1.0f);
  return 2.0f * std::acos(w) * kRadToDeg;
}

Mat4 Mat4::trs(Vec3 t, const Quat& r, Vec3 s) {
  Mat4 o;
  Vec3 cx = r.rotate({1, 0, 0}) * s.x, cy = r.rotate({0, 1, 0}) * s.y,
       cz = r.rotate({0, 0, 1}) * s.z;
  o.m[0] = cx.x;
  o.m[1] = cx.y;
  o.m[2] = cx.z;
  o.m[3] = 0;
  o.m[4] = cy.x;
  o.m[5] = cy.y;
  o.m[6] = cy.z;
  o.m[7] = 0;
  o.m[8] = cz.x;
  o.m[9] = cz.y;
  o.m[10] = cz.z;
  o.m[11] = 0;
  o.m[12] = t.x;
  o.m[13] = t.y;
  o.m[14] = t.z;
  o.m[15] = 1;
  return o;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + r] * b.m[c * 4 + k];
      o.m[c * 4 + r] = s;
    }
  return o;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace gw

#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/media/mesh_renderer.h"
#include "engine/render/mesh_writer.h"

namespace gw::meshes {
namespace {

using detail::Writer;

// Neighbouring faces closer than this share their normals (a round surface); sharper ones
// keep their own (a crease).
const float kSmoothCos = std::cos(35 * kDegToRad);

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 normalized2(Vec2 v) {
  float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l > 1e-12f ? Vec2{v.x / l, v.y / l} : Vec2{};
}
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += cross2(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}
// The outward normal of an edge of a counter-clockwise outline.
Vec2 edgeNormal(Vec2 a, Vec2 b) { return normalized2({b.y - a.y, a.x - b.x}); }

// Triangles of a simple counter-clockwise polygon by cutting off ears; collinear corners go
// with their neighbours.
std::vector<std::array<size_t, 3>> triangulate(const std::vector<Vec2>& p) {
  std::vector<size_t> left(p.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<std::array<size_t, 3>> out;
  auto inside = [&](Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return cross2(b - a, q - a) >= 0 && cross2(c - b, q - b) >= 0 && cross2(a - c, q - c) >= 0;
  };
  size_t guard = 0;
  while (left.size() > 3) {
    bool cut = false;
    for (size_t k = 0; k < left.size(); ++k) {
      size_t ia = left[(k + left.size() - 1) % left.size()], ib = left[k],
             ic = left[(k + 1) % left.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      float turn = cross2(b - a, c - b);
      if (turn < 0) continue;  // a reflex corner is no ear
      bool ear = true;
      if (turn > 0)
        for (size_t j : left)
          if (j != ia && j != ib && j != ic && inside(p[j], a, b, c) &&
              !(p[j] == a || p[j] == b || p[j] == c)) {
            ear = false;
            break;
          }
      if (!ear) continue;
      if (turn > 0) out.push_back({ia, ib, ic});
      left.erase(left.begin() + static_cast<long>(k));
      cut = true;
      break;
    }
    if (!cut || ++guard > p.size() * p.size())
      throw std::invalid_argument("the outline cannot be filled (does it cross itself?)");
  }
  if (cross2(p[left[1]] - p[left[0]], p[left[2]] - p[left[1]]) > 0)
    out.push_back({left[0], left[1], left[2]});
  return out;
}

// Per corner of a closed outline: the normal each of its two edges uses there, the same one
// where the outline bends gently.
struct CornerNormals {
  std::vector<Vec2> before, after;  // for the edge ending at the corner, and the one leaving it
};
CornerNormals cornerNormals(const std::vector<Vec2>& p, bool closed) {
  const size_t n = p.size();
  const size_t edges = closed ? n : n - 1;
  std::vector<Vec2> en(edges);
  for (size_t i = 0; i < edges; ++i) en[i] = edgeNormal(p[i], p[(i + 1) % n]);
  CornerNormals c{std::vector<Vec2>(n), std::vector<Vec2>(n)};
  for (size_t i = 0; i < n; ++i) {
    bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
    Vec2 in = hasIn ? en[(i + edges - 1) % edges] : Vec2{};
    Vec2 out = hasOut ? en[i % edges] : Vec2{};
    c.before[i] = in;
    c.after[i] = out;
    if (hasIn && hasOut && in.x * out.x + in.y * out.y > kSmoothCos)
      c.before[i] = c.after[i] = normalized2(in + out);
  }
  return c;
}

std::vector<Vec2> counterClockwise(std::vector<Vec2> p) {
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  return p;
}

int roundSegments(int asked, float diameter) {
  if (asked > 0) return asked;
  return std::clamp(int(std::lround(12 + 10 * diameter)), 12, 40);
}

int tyreLugs(float radius, int asked) {
  return asked > 0 ? asked : std::clamp(int(std::lround(2 * kPi * radius / 0.3f)), 8, 48);
}
float tyreLugHeight(float radius) { return std::clamp(0.12f * radius, 0.015f, 0.06f); }

void checkTyre(Vec3 size, float hub) {
  const float r = std::min(size.x, size.z) * 0.5f, hw = size.y * 0.5f;
  if (!(r > 0 && hw > 0) || hub < 0 || hub >= 2 * r)
    throw std::invalid_argument("the hub must be narrower than the tyre");
}

// A closed, convex base curve in a plane with raised blocks on parts of it, extruded across
// the plane: a track's links, a tyre's tread. `place(u, v, w)` puts a plane point at depth w.
struct LuggedLoop {
  std::vector<Vec2> base, normal;  // counter-clockwise, with the curve's own normals
  std::vector<bool> lugAfter;      // the edge leaving point i carries a lug
  float height = 0;                // how far a lug stands out
};

template <class Place>
void extrudeLuggedSides(Writer& w, const LuggedLoop& loop, float halfWidth, Place place) {
  const size_t n = loop.base.size();
  auto at = [&](Vec2 q, float d) { return place(q.x, q.y, d); };
  auto dir = [&](Vec2 q) { return place(q.x, q.y, 0) - place(0, 0, 0); };
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Vec2 a = loop.base[i], b = loop.base[j];
    Vec2 na = loop.normal[i], nb = loop.normal[j];
    Vec3 mid = dir(normalized2(na + nb));
    if (!loop.lugAfter[i]) {
      w.quad({at(a, -halfWidth), at(a, halfWidth), at(b, halfWidth), at(b, -halfWidth)},
             {dir(na), dir(na), dir(nb), dir(nb)}, mid);
      continue;
    }
    Vec2 ta = a + na * loop.height, tb = b + nb * loop.height;
    Vec2 along = normalized2(b - a);
    w.flatQuad({at(a, -halfWidth), at(a, halfWidth), at(ta, halfWidth), at(ta, -halfWidth)},
               dir(along * -1.0f));
    w.flatQuad({at(ta, -halfWidth), at(ta, halfWidth), at(tb, halfWidth), at(tb, -halfWidth)}, mid);
    w.flatQuad({at(tb, -halfWidth), at(tb, halfWidth), at(b, halfWidth), at(b, -halfWidth)},
               dir(along));
    // The lug's two ends, on the loop's two sides.
    for (float s : {-1.0f, 1.0f})
      w.flatQuad({at(a, s * halfWidth), at(ta, s * halfWidth), at(tb, s * halfWidth),
                  at(b, s * halfWidth)},
                 place(0, 0, s) - place(0, 0, 0));
  }
}

// Points along a closed curve of length `length`: the ends of each lug (a fraction `fill` of
// its pitch) and, between lugs, samples about `step` apart for the bends.
std::vector<float> loopStations(float length, int lugs, float fill, float step,
                                std::vector<bool>& lugAfter) {
  const float pitch = length / float(lugs);
  std::vector<float> s;
  lugAfter.clear();
  for (int k = 0; k < lugs; ++k) {
    float start = k * pitch, end = start + pitch * fill;
    s.push_back(start);
    lugAfter.push_back(true);
    s.push_back(end);
    lugAfter.push_back(false);
    int between = int(std::floor((pitch - pitch * fill) / step));
    for (int b = 1; b <= between; ++b) {
      float t = end + (pitch - pitch * fill) * float(b) / float(between + 1);
      s.push_back(t);
      lugAfter.push_back(false);
    }
  }
  return s;
}

}  // namespace

MeshData bevelBox(Vec3 size, float bevel) {
  const Vec3 h = size * 0.5f;
  if (!(bevel >= 0) || bevel > std::min({h.x, h.y, h.z}) + 1e-6f)
    throw std::invalid_argument("bevel " + std::to_string(bevel) +
                                " is more than half the smallest extent");
  const float H[3] = {h.x, h.y, h.z};
  const float I[3] = {std::max(h.x - bevel, 0.0f), std::max(h.y - bevel, 0.0f),
                      std::max(h.z - bevel, 0.0f)};
  auto v = [](float x, float y, float z) { return Vec3{x, y, z}; };
  auto axisVec = [](int a, float s) {
    float c[3] = {0, 0, 0};
    c[a] = s;
    return Vec3{c[0], c[1], c[2]};
  };
  auto point = [&](const float(&c)[3]) { return v(c[0], c[1], c[2]); };
  Writer w;
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      // The face itself.
      Vec3 corners[4];
      const float sb[4] = {-1, 1, 1, -1}, sc[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        float q[3];
        q[a] = s * H[a];
        q[b] = sb[k] * I[b];
        q[c] = sc[k] * I[c];
        corners[k] = point(q);
      }
      w.flatQuad({corners[0], corners[1], corners[2], corners[3]}, axisVec(a, s));
      // The cut along its edge towards axis b (each edge once: a's face with b's).
      for (float t : {-1.0f, 1.0f}) {
        float p0[3], p1[3], p2[3], p3[3];
        p0[a] = p3[a] = s * H[a];
        p0[b] = p3[b] = t * I[b];
        p1[a] = p2[a] = s * I[a];
        p1[b] = p2[b] = t * H[b];
        p0[c] = p1[c] = -I[c];
        p2[c] = p3[c] = I[c];
        w.flatQuad({point(p0), point(p1), point(p2), point(p3)}, axisVec(a, s) + axisVec(b, t));
      }
    }
  }
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        w.flatTriangle(v(sx * H[0], sy * I[1], sz * I[2]), v(sx * I[0], sy * H[1], sz * I[2]),
                       v(sx * I[0], sy * I[1], sz * H[2]), v(sx, sy, sz));
  return w.take();
}

MeshData tube(Vec3 size, float inner, int segments) {
  const float rx = size.x * 0.5f, rz = size.z * 0.5f, hy = size.y * 0.5f, ri = inner * 0.5f;
  if (!(rx > 0 && rz > 0 && hy > 0) || ri < 0 || ri >= std::min(rx, rz))
    throw std::invalid_argument("the bore must be narrower than the tube");
  const int n = roundSegments(segments, std::max(size.x, size.z));
  Writer w;
  const Vec3 up{0, 1, 0}, down{0, -1, 0};
  for (int i = 0; i < n; ++i) {
    float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
    Vec3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
    Vec3 o0{d0.x * rx, 0, d0.z * rz}, o1{d1.x * rx, 0, d1.z * rz};
    // An ellipse's normal leans towards its flatter side.
    Vec3 n0 = Vec3{d0.x / rx, 0, d0.z / rz}.normalized(),
         n1 = Vec3{d1.x / rx, 0, d1.z / rz}.normalized();
    w.quad({o0 + down * hy, o1 + down * hy, o1 + up * hy, o0 + up * hy}, {n0, n1, n1, n0}, n0 + n1);
    if (ri > 0) {
      Vec3 i0 = d0 * ri, i1 = d1 * ri;
      w.quad({i0 + down * hy, i0 + up * hy, i1 + up * hy, i1 + down * hy}, {-d0, -d0, -d1, -d1},
             -(d0 + d1));
      for (float s : {-1.0f, 1.0f})
        w.flatQuad({o0 + up * (s * hy), o1 + up * (s * hy), i1 + up * (s * hy), i0 + up * (s * hy)},
                   up * s);
    } else {
      for (float s : {-1.0f, 1.0f})
        w.flatTriangle(up * (s * hy), o0 + up * (s * hy), o1 + up * (s * hy), up * s);
    }
  }
  return w.take();
}

MeshData extrusion(const std::vector<Vec2>& profile, float width) {
  if (profile.size() < 3 || !(width > 0))
    throw std::invalid_argument("an extrusion needs 3 points and a width");
  const std::vector<Vec2> p = counterClockwise(profile);
  const float hw = width * 0.5f;
  // The outline's plane is (forward z, up y); x runs across.
  auto at = [](Vec2 q, float x) { return Vec3{x, q.y, q.x}; };
  auto dir = [](Vec2 q) { return Vec3{0, q.y, q.x}; };
  Writer w;
  const CornerNormals cn = cornerNormals(p, true);
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Vec3 na = dir(cn.after[i]), nb = dir(cn.before[j]);
    w.quad({at(p[i], -hw), at(p[i], hw), at(p[j], hw), at(p[j], -hw)}, {na, na, nb, nb},
           dir(edgeNormal(p[i], p[j])));
  }
  for (const auto& t : triangulate(p))
    for (float s : {-1.0f, 1.0f})
      w.flatTriangle(at(p[t[0]], s * hw), at(p[t[1]], s * hw), at(p[t[2]], s * hw), {s, 0, 0});
  return w.take();
}

MeshData lathe(const std::vector<Vec2>& profile, int segments) {
  if (profile.size() < 2) throw std::invalid_argument("a lathe needs 2 points");
  // The outline that turns: closed along the axis, counter-clockwise in (radius, height).
  std::vector<Vec2> p;
  if (profile.front().x > 0) p.push_back({0, profile.front().y});
  p.insert(p.end(), profile.begin(), profile.end());
  if (profile.back().x > 0) p.push_back({0, profile.back().y});
  for (const Vec2& q : p)
    if (q.x < 0) throw std::invalid_argument("a lathe's radius must not be negative");
  p = counterClockwise(p);
  float widest = 0;
  for (const Vec2& q : p) widest = std::max(widest, q.x);
  const int n = roundSegments(segments, 2 * widest);
  // The edge along the axis is no surface; the corners there take their one edge's normal.
  const CornerNormals cn = cornerNormals(p, true);
  Writer w;
  const size_t m = p.size();
  for (size_t e = 0; e < m; ++e) {
    Vec2 a = p[e], b = p[(e + 1) % m];
    if (a.x <= 0 && b.x <= 0) continue;
    Vec2 na = cn.after[e], nb = cn.before[(e + 1) % m];
    Vec2 en = edgeNormal(a, b);
    // Where the axis edge meets this one, keep this edge's own normal.
    if (p[(e + m - 1) % m].x <= 0 && a.x <= 0) na = en;
    if (p[(e + 2) % m].x <= 0 && b.x <= 0) nb = en;
    for (int i = 0; i < n; ++i) {
      float a0 = 2 * kPi * float(i) / float(n), a1 = 2 * kPi * float(i + 1) / float(n);
      auto at = [](Vec2 q, float ang) {
        return Vec3{q.x * std::sin(ang), q.y, q.x * std::cos(ang)};
      };
      float am = (a0 + a1) * 0.5f;
      w.quad({at(a, a0), at(b, a0), at(b, a1), at(a, a1)},
             {at(na, a0), at(nb, a0), at(nb, a1), at(na, a1)}, at(en, am));
    }
  }
  return w.take();
}

namespace {

// The innermost the lugged tread comes: the chord across the widest gap between blocks (half
// a pitch) on the blocks' feet.
float treadFeet(float r, int lugs) {
  return (r - tyreLugHeight(r)) * std::cos(kPi / float(2 * lugs));
}

// A smooth tread of `around` facets in place of the blocks: its corners stand as far above
// the blocks' feet as its chords' middles fall short of their tops.
float plainTreadRadius(float r, int lugs, int around) {
  return (r + treadFeet(r, lugs)) / (2 - roundError(around));
}

// The tread: blocks standing out on a base circle, or a smooth `plain` one.
LuggedLoop tyreTread(float r, int lugs, int around, bool plain) {
  const float lug = tyreLugHeight(r);
  LuggedLoop loop;
  loop.height = lug;
  if (plain) {
    const float corner = plainTreadRadius(r, tyreLugs(r, lugs), around);
    for (int i = 0; i < around; ++i) {
      const float s = 2 * kPi * float(i) / float(around);
      Vec2 d{std::sin(s), std::cos(s)};
      loop.base.push_back(d * corner);
      loop.normal.push_back(d);
      loop.lugAfter.push_back(false);
    }
    return loop;
  }
  for (float s : loopStations(2 * kPi, tyreLugs(r, lugs), 0.5f, 2 * kPi / float(around),
                              loop.lugAfter)) {
    Vec2 d{std::sin(s), std::cos(s)};
    loop.base.push_back(d * (r - lug));
    loop.normal.push_back(d);
  }
  return loop;
}

MeshData tyreMesh(Vec3 size, float hub, const LuggedLoop& loop) {
  const float r = std::min(size.x, size.z) * 0.5f, hw = size.y * 0.5f;
  const float rh = hub > 0 ? hub * 0.5f : r * 0.55f;
  // The loop lies in (x, z), the tyre's axis is y.
  auto place = [](float u, float v, float d) { return Vec3{u, d, v}; };
  Writer w;
  extrudeLuggedSides(w, loop, hw, place);
  // Flat sides down to the hub, the hub dished in by a sixth of the width.
  const float dish = hw - size.y / 6;
  const size_t n = loop.base.size();
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Vec2 a = loop.base[i], b = loop.base[j];
    Vec2 ha = loop.normal[i] * rh, hb = loop.normal[j] * rh;
    for (float s : {-1.0f, 1.0f}) {
      Vec3 side{0, s, 0};
      w.flatQuad({place(a.x, a.y, s * hw), place(b.x, b.y, s * hw), place(hb.x, hb.y, s * hw),
                  place(ha.x, ha.y, s * hw)},
                 side);
      Vec3 ina = place(-loop.normal[i].x, -loop.normal[i].y, 0),
           inb = place(-loop.normal[j].x, -loop.normal[j].y, 0);
      w.quad({place(ha.x, ha.y, s * hw), place(hb.x, hb.y, s * hw), place(hb.x, hb.y, s * dish),
              place(ha.x, ha.y, s * dish)},
             {ina, inb, inb, ina}, ina + inb);
      w.flatTriangle(place(0, 0, s * dish), place(ha.x, ha.y, s * dish),
                     place(hb.x, hb.y, s * dish), side);
    }
  }
  return w.take();
}

}  // namespace

MeshData tyre(Vec3 size, float hub, int lugs, int segments) {
  checkTyre(size, hub);
  const float r = std::min(size.x, size.z) * 0.5f;
  return tyreMesh(size, hub, tyreTread(r, lugs, roundSegments(segments, 2 * r), false));
}

MeshData trackLoop(Vec3 size, int links) {
  const float hw = size.x * 0.5f, h = size.y, len = size.z;
  if (!(hw > 0 && h > 0 && len >= h)) throw std::invalid_argument("a track is longer than high");
  const float shoe = std::clamp(0.07f * h, 0.02f, 0.08f);
  const float rb = h * 0.5f - shoe;  // the end wheels' curve under the shoes
  const float straight = len - h;    // between the end wheels' centres
  const float perimeter = 2 * straight + 2 * kPi * rb;
  const int count =
      links > 0 ? links : std::clamp(int(std::lround(perimeter / 0.3f)), 8, kMaxShapeCount);
  LuggedLoop loop;
  loop.height = shoe;
  // Along the loop in (z, y), counter-clockwise: the bottom run forwards, round the front
  // wheel, the top run back, round the rear wheel.
  auto curve = [&](float s, Vec2& point, Vec2& normal) {
    const float c = straight * 0.5f;
    if (s < straight) {
      point = {-c + s, -rb};
      normal = {0, -1};
    } else if (s < straight + kPi * rb) {
      float t = -kPi / 2 + (s - straight) / rb;
      normal = {std::cos(t), std::sin(t)};
      point = Vec2{c, 0} + normal * rb;
    } else if (s < 2 * straight + kPi * rb) {
      point = {c - (s - straight - kPi * rb), rb};
      normal = {0, 1};
    } else {
      float t = kPi / 2 + (s - 2 * straight - kPi * rb) / rb;
      normal = {std::cos(t), std::sin(t)};
      point = Vec2{-c, 0} + normal * rb;
    }
  };
  for (float s : loopStations(perimeter, count, 0.6f, rb * 0.25f, loop.lugAfter)) {
    Vec2 p, nrm;
    curve(s, p, nrm);
    loop.base.push_back(p);
    loop.normal.push_back(nrm);
  }
  auto place = [](float u, float v, float d) { return Vec3{d, v, u}; };
  Writer w;
  extrudeLuggedSides(w, loop, hw, place);
  // The sides: the base curve is convex, so a fan from its middle fills it.
  const size_t n = loop.base.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = loop.base[i], b = loop.base[(i + 1) % n];
    for (float s : {-1.0f, 1.0f})
      w.flatTriangle(place(0, 0, s * hw), place(a.x, a.y, s * hw), place(b.x, b.y, s * hw),
                     {s, 0, 0});
  }
  return w.take();
}

MeshData lattice(Vec3 size, int bays) {
  if (!(size.x > 0 && size.y > 0 && size.z > 0))
    throw std::invalid_argument("a lattice needs a size above 0 on every axis");
  const float side = std::min(size.x, size.z);
  const float chord = side * 0.1f, brace = chord * 0.5f;
  const int n = bays > 0 ? bays
                         : std::max(1, int(std::lround(size.y / (3.5f * std::max(size.x, size.z)))));
  // The chords' centre lines, counter-clockwise seen from above.
  const float cx = size.x * 0.5f - chord * 0.5f, cz = size.z * 0.5f - chord * 0.5f;
  const Vec2 corners[4] = {{-cx, -cz}, {cx, -cz}, {cx, cz}, {-cx, cz}};
  const float bottom = -size.y * 0.5f;
  Writer w;
  // A square bar of this thickness from a to b, its ends square to it.
  auto member = [&w](Vec3 a, Vec3 b, float thick) {
    Vec3 u = (b - a).normalized();
    Vec3 ref = std::fabs(u.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 v = cross(u, ref).normalized() * (thick * 0.5f);
    Vec3 t = cross(u, v).normalized() * (thick * 0.5f);
    const Vec3 ring[4] = {v + t, -v + t, -v - t, v - t};
    for (int k = 0; k < 4; ++k) {
      Vec3 p = ring[k], q = ring[(k + 1) % 4];
      w.flatQuad({a + p, a + q, b + q, b + p}, p + q);
    }
    w.flatQuad({a + ring[0], a + ring[1], a + ring[2], a + ring[3]}, -u);
    w.flatQuad({b + ring[0], b + ring[1], b + ring[2], b + ring[3]}, u);
  };
  for (const Vec2& c : corners)
    member({c.x, bottom, c.y}, {c.x, -bottom, c.y}, chord);
  const float bay = size.y / float(n);
  for (int k = 0; k < n; ++k) {
    // Held a brace's thickness inside the bay, so its square ends stay within the chords.
    const float y0 = bottom + bay * float(k) + brace, y1 = y0 + bay - 2 * brace;
    for (int f = 0; f < 4; ++f) {
      Vec2 a = corners[f], b = corners[(f + 1) % 4];
      if (k % 2) std::swap(a, b);
      member({a.x, y0, a.y}, {b.x, y1, b.y}, brace);
    }
  }
  return w.take();
}

MeshData repeated(const MeshData& base, int copies, Vec3 step) {
  const size_t corners = base.vertices.size() / 8;
  if (copies < 1) throw std::invalid_argument("repeat needs at least one copy");
  if (corners * size_t(copies) > 65535)
    throw std::invalid_argument("repeat: " + std::to_string(copies) + " copies of " +
                                std::to_string(corners) + " corners are more than a mesh holds");
  MeshData out;
  out.vertices.reserve(base.vertices.size() * size_t(copies));
  out.indices.reserve(base.indices.size() * size_t(copies));
  for (int k = 0; k < copies; ++k) {
    const Vec3 at = step * float(k);
    for (size_t i = 0; i < base.vertices.size(); i += 8) {
      out.vertices.insert(out.vertices.end(), base.vertices.begin() + long(i),
                          base.vertices.begin() + long(i + 8));
      float* p = &out.vertices[out.vertices.size() - 8];
      p[0] += at.x;
      p[1] += at.y;
      p[2] += at.z;
    }
    const auto first = static_cast<unsigned short>(corners * size_t(k));
    for (unsigned short i : base.indices)
      out.indices.push_back(static_cast<unsigned short>(first + i));
  }
  return out;
}

}  // namespace gw::meshes

namespace gw {
namespace {

// A unit shape's mesh at this size: positions scaled, normals turned to stay square to the
// surface.
void scaleUnitShape(MeshData& d, Vec3 size) {
  for (size_t i = 0; i + 7 < d.vertices.size(); i += 8) {
    float* v = &d.vertices[i];
    v[0] *= size.x;
    v[1] *= size.y;
    v[2] *= size.z;
    const Vec3 n = Vec3{v[3] / std::max(size.x, 1e-4f), v[4] / std::max(size.y, 1e-4f),
                        v[5] / std::max(size.z, 1e-4f)}
                       .normalized();
    v[3] = n.x;
    v[4] = n.y;
    v[5] = n.z;
  }
}

MeshData scaledUnitShape(MeshShape s, Vec3 size) {
  MeshData d = buildShape(unitShapeOf(s));
  scaleUnitShape(d, size);
  return d;
}

// One copy of the renderer's shape.
MeshData buildOne(const MeshRenderer& r) {
  switch (r.shape) {
    case MeshShape::BevelBox:
      return meshes::bevelBox(r.size, r.bevel);
    case MeshShape::Tube:
      return meshes::tube(r.size, r.inner, r.segments);
    case MeshShape::Extrusion:
      return meshes::extrusion(r.profile, r.size.x);
    case MeshShape::Lathe:
      return meshes::lathe(r.profile, r.segments);
    case MeshShape::Tyre:
      return meshes::tyre(r.size, r.inner, r.count, r.segments);
    case MeshShape::Track:
      return meshes::trackLoop(r.size, r.count);
    case MeshShape::Rock:
      return meshes::rock(r.seed, r.roughness);
    case MeshShape::Pile:
      return meshes::pile(r.seed, r.roughness, r.segments);
    case MeshShape::Lattice:
      return meshes::lattice(r.size, r.count);
    case MeshShape::Box:
    case MeshShape::Cylinder:
    case MeshShape::Sphere:
    case MeshShape::Plane:
      break;
  }
  return scaledUnitShape(r.shape, r.size);
}

// A coarse round has no fewer facets than this, and there are at most this many forms.
constexpr int kFewest = 6;
constexpr int kCoarseLevels = 2;

// A round's facets at each coarse level (a half, a quarter), while that is a third fewer than
// the level before; empty when even the first is not. A coarse round lies inside the true one
// by roundError of its radius, and the full round between the two.
std::vector<int> coarseSegments(int full) {
  std::vector<int> out;
  for (int level = 1, last = full; level <= kCoarseLevels; ++level) {
    const int n = std::max(full >> level, kFewest);
    if (n * 3 > last * 2) break;
    out.push_back(n);
    last = n;
  }
  return out;
}

std::vector<CoarseMesh> coarseOnes(const MeshRenderer& r) {
  std::vector<CoarseMesh> levels;
  switch (r.shape) {
    case MeshShape::Tube: {
      const float radius = 0.5f * std::max(r.size.x, r.size.z);
      for (int n : coarseSegments(meshes::roundSegments(r.segments, 2 * radius)))
        levels.push_back({meshes::tube(r.size, r.inner, n), roundError(n) * radius});
      break;
    }
    case MeshShape::Lathe: {
      float widest = 0;
      for (const Vec2& q : r.profile) widest = std::max(widest, q.x);
      for (int n : coarseSegments(meshes::roundSegments(r.segments, 2 * widest)))
        levels.push_back({meshes::lathe(r.profile, n), roundError(n) * widest});
      break;
    }
    case MeshShape::Tyre: {
      // A smooth tread of fewer facets, between the blocks' feet and tops.
      meshes::checkTyre(r.size, r.inner);
      const float radius = std::min(r.size.x, r.size.z) * 0.5f;
      const int lugs = meshes::tyreLugs(radius, r.count);
      for (int around : coarseSegments(meshes::roundSegments(r.segments, 2 * radius)))
        levels.push_back({meshes::tyreMesh(r.size, r.inner,
                                           meshes::tyreTread(radius, r.count, around, true)),
                          meshes::plainTreadRadius(radius, lugs, around) -
                              meshes::treadFeet(radius, lugs)});
      break;
    }
    case MeshShape::Cylinder:
    case MeshShape::Sphere: {
      levels = buildCoarseShapes(unitShapeOf(r.shape));
      const float across = std::max(r.size.x, r.size.z);
      for (CoarseMesh& c : levels) {
        scaleUnitShape(c.data, r.size);
        c.error *= r.shape == MeshShape::Sphere ? std::max(across, r.size.y) : across;
      }
      break;
    }
    case MeshShape::Box:
    case MeshShape::Plane:
    case MeshShape::BevelBox:
    case MeshShape::Extrusion:
    case MeshShape::Track:
    case MeshShape::Rock:  // a stone of fewer facets is another stone
    case MeshShape::Pile:
    case MeshShape::Lattice:
      break;
  }
  return levels;
}

}  // namespace

Shape unitShapeOf(MeshShape s) {
  switch (s) {
    case MeshShape::Cylinder:
      return Shape::Cylinder;
    case MeshShape::Sphere:
      return Shape::Sphere;
    case MeshShape::Plane:
      return Shape::Plane;
    case MeshShape::Box:
    case MeshShape::BevelBox:
    case MeshShape::Tube:
    case MeshShape::Extrusion:
    case MeshShape::Lathe:
    case MeshShape::Tyre:
    case MeshShape::Track:
    case MeshShape::Rock:
    case MeshShape::Pile:
    case MeshShape::Lattice:
      break;
  }
  return Shape::Box;
}

MeshData buildMesh(const MeshRenderer& r) {
  if (!r.madeToMeasure()) throw std::invalid_argument("not a shape made to measure");
  MeshData one = buildOne(r);
  if (r.repeat <= 1) return one;
  return meshes::repeated(one, r.repeat, r.step);
}

std::vector<CoarseMesh> buildCoarseMeshes(const MeshRenderer& r) {
  if (!r.madeToMeasure()) throw std::invalid_argument("not a shape made to measure");
  std::vector<CoarseMesh> levels = coarseOnes(r);
  if (r.repeat > 1)
    for (CoarseMesh& c : levels) c.data = meshes::repeated(c.data, r.repeat, r.step);
  return levels;
}

}  // namespace gw

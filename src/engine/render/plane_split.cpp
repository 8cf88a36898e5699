#include "engine/render/plane_split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace gw {
namespace {

// What a polygon's edge lies on: one of the unit square's sides (x = -0.5, x = 0.5, z = -0.5,
// z = 0.5) or one of the four lines where the map ends.
constexpr int kSides = 4, kLines = 4;

struct Line {
  float a, b, c;  // a x + b z + c; the map covers the side where it is <= 0
  float at(float x, float z) const { return a * x + b * z + c; }
};

struct Corner {
  float x, z;
  int support;  // what the edge from this corner to the next lies on
};
using Polygon = std::vector<Corner>;

// Where an edge's support meets a line, worked out from the two alone (never from the edge's
// ends), so the two cells that share the edge get the very same vertex.
struct Cutter {
  std::array<Line, kLines> lines;

  bool meet(int support, int line, float& x, float& z) const {
    const Line& l = lines[size_t(line)];
    if (support < kSides) {
      const float side = (support % 2 == 0) ? -0.5f : 0.5f;
      if (support < 2) {  // x = side
        if (l.b == 0) return false;
        x = side;
        z = -(l.a * side + l.c) / l.b;
      } else {  // z = side
        if (l.a == 0) return false;
        z = side;
        x = -(l.b * side + l.c) / l.a;
      }
      return true;
    }
    const int i = std::min(support - kSides, line), j = std::max(support - kSides, line);
    const Line &p = lines[size_t(i)], &q = lines[size_t(j)];
    const float det = p.a * q.b - q.a * p.b;
    if (det == 0) return false;
    x = (p.b * q.c - q.b * p.c) / det;
    z = (q.a * p.c - p.a * q.c) / det;
    return true;
  }

  // Keeps the part of `in` where the line is <= 0 (`sign` 1) or >= 0 (`sign` -1).
  Polygon clip(const Polygon& in, int line, float sign) const {
    Polygon out;
    const Line& l = lines[size_t(line)];
    for (size_t k = 0; k < in.size(); ++k) {
      const Corner& p = in[k];
      const Corner& q = in[(k + 1) % in.size()];
      const float fp = sign * l.at(p.x, p.z), fq = sign * l.at(q.x, q.z);
      const bool pin = fp <= 0, qin = fq <= 0;
      if (pin) out.push_back(p);
      if (pin == qin) continue;
      Corner cut{0, 0, pin ? kSides + line : p.support};
      if (!meet(p.support, line, cut.x, cut.z)) {  // parallel in rounding only
        const float t = fp / (fp - fq);
        cut.x = p.x + (q.x - p.x) * t;
        cut.z = p.z + (q.z - p.z) * t;
      }
      out.push_back(cut);
    }
    return out;
  }
};

float twiceArea(const Polygon& p) {
  float sum = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const Corner &a = p[k], &b = p[(k + 1) % p.size()];
    sum += a.x * b.z - b.x * a.z;
  }
  return sum;
}

// A convex cell as a fan of triangles; the unit plane's vertex layout (its up normal, and uv
// running like the whole plane's).
void appendFan(const Polygon& cell, MeshData& out) {
  const auto first = static_cast<unsigned short>(out.vertices.size() / 8);
  for (const Corner& c : cell)
    out.vertices.insert(out.vertices.end(), {c.x, 0, c.z, 0, 1, 0, c.x + 0.5f, 0.5f - c.z});
  for (size_t k = 1; k + 1 < cell.size(); ++k)
    out.indices.insert(out.indices.end(),
                       {first, static_cast<unsigned short>(first + k),
                        static_cast<unsigned short>(first + k + 1)});
}

}  // namespace

PlaneSplit splitPlaneAtMapEdge(const Mat4& model, Vec3 size, const Mat4& toMap, float margin) {
  // Map coordinates are an affine function of the plane's own x and z.
  const Mat4 m = toMap * model;
  auto row = [&](int r, float scale, float shift) {
    return Line{m.m[0 * 4 + r] * size.x * scale, m.m[2 * 4 + r] * size.z * scale,
                (m.m[3 * 4 + r] + shift) * scale};
  };
  Cutter cutter;
  cutter.lines = {row(0, -1, margin), row(0, 1, -1 - margin), row(1, -1, margin),
                  row(1, 1, -1 - margin)};
  // The whole plane, wound as the unit plane's two triangles are.
  const Polygon square{{-0.5f, 0.5f, 3}, {0.5f, 0.5f, 1}, {0.5f, -0.5f, 2}, {-0.5f, -0.5f, 0}};
  // Nine cells: before, between and beyond each pair of parallel lines.
  PlaneSplit split;
  float insideArea = 0, outsideArea = 0;
  for (int across = 0; across < 3; ++across)
    for (int along = 0; along < 3; ++along) {
      Polygon cell = square;
      for (auto [band, first] : {std::pair{across, 0}, std::pair{along, 2}}) {
        const float keep = band == 1 ? 1.0f : -1.0f;
        if (band != 2 && !cell.empty()) cell = cutter.clip(cell, first, keep);
        if (band != 0 && !cell.empty()) cell = cutter.clip(cell, first + 1, keep);
      }
      if (cell.size() < 3) continue;
      const float area = std::fabs(twiceArea(cell));
      if (!(area > 1e-9f)) continue;
      const bool inside = across == 1 && along == 1;
      (inside ? insideArea : outsideArea) += area;
      appendFan(cell, inside ? split.inside : split.outside);
    }
  if (outsideArea == 0) {
    split.cover = PlaneSplit::Cover::Inside;
  } else if (insideArea == 0) {
    split.cover = PlaneSplit::Cover::Outside;
  } else {
    split.cover = PlaneSplit::Cover::Both;
    return split;
  }
  split.inside = {};
  split.outside = {};
  return split;
}

}  // namespace gw

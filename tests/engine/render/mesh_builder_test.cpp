// The built shapes' geometry: closed surfaces wound outwards, normals that agree with their
// faces, and the extents and volumes their parameters ask for.
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/media/mesh_renderer.h"

namespace gw {
namespace {

struct Solid {
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  double volume = 0;
  std::string fault;  // the first thing wrong, empty for a sound closed surface
};

Vec3 positionOf(const MeshData& d, size_t v) {
  return {d.vertices[v * 8], d.vertices[v * 8 + 1], d.vertices[v * 8 + 2]};
}
Vec3 normalOf(const MeshData& d, size_t v) {
  return {d.vertices[v * 8 + 3], d.vertices[v * 8 + 4], d.vertices[v * 8 + 5]};
}

// Every edge, between welded positions, is crossed once each way (closed and wound one way);
// a positive volume means that way is outwards.
Solid inspect(const MeshData& d) {
  Solid s;
  if (d.indices.empty() || d.indices.size() % 3) {
    s.fault = "no triangles";
    return s;
  }
  std::map<std::tuple<long, long, long>, int> weld;
  auto id = [&](Vec3 p) {
    auto key =
        std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    return weld.emplace(key, int(weld.size())).first->second;
  };
  std::map<std::pair<int, int>, int> edges;
  for (size_t t = 0; t < d.indices.size(); t += 3) {
    Vec3 p[3];
    int w[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = positionOf(d, d.indices[t + k]);
      w[k] = id(p[k]);
      s.min = {std::min(s.min.x, p[k].x), std::min(s.min.y, p[k].y), std::min(s.min.z, p[k].z)};
      s.max = {std::max(s.max.x, p[k].x), std::max(s.max.y, p[k].y), std::max(s.max.z, p[k].z)};
    }
    Vec3 face = cross(p[1] - p[0], p[2] - p[0]);
    s.volume += dot(p[0], cross(p[1], p[2])) / 6.0;
    for (int k = 0; k < 3; ++k) {
      ++edges[{w[k], w[(k + 1) % 3]}];
      Vec3 n = normalOf(d, d.indices[t + k]);
      if (s.fault.empty() && std::fabs(n.length() - 1) > 1e-3f)
        s.fault = "a normal is not unit length";
      if (s.fault.empty() && dot(n, face) <= 0) s.fault = "a normal points into its face";
    }
  }
  for (const auto& [e, n] : edges) {
    auto back = edges.find({e.second, e.first});
    if (s.fault.empty() && (back == edges.end() || back->second != n))
      s.fault = "an edge is open or wound both ways";
  }
  if (s.fault.empty() && s.volume <= 0) s.fault = "the faces wind inwards";
  return s;
}

void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The area of a regular n-gon of radius r: what a faceted circle encloses.
double polygonArea(double r, int n) { return 0.5 * n * r * r * std::sin(2 * M_PI / n); }

TEST(MeshBuilder, TheInspectionFindsOpenAndInsideOutSurfaces) {
  MeshData open = meshes::bevelBox({1, 1, 1}, 0);
  open.indices.resize(open.indices.size() - 3);
  EXPECT_EQ(inspect(open).fault, "an edge is open or wound both ways");
  MeshData inside = meshes::bevelBox({1, 1, 1}, 0);
  for (size_t t = 0; t < inside.indices.size(); t += 3)
    std::swap(inside.indices[t], inside.indices[t + 1]);
  EXPECT_NE(inspect(inside).fault, "");
}

TEST(MeshBuilder, EveryShapeIsClosedOutwardAndOfItsSize) {
  const std::vector<Vec2> lShape = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
  std::vector<Vec2> clockwise(lShape.rbegin(), lShape.rend());
  struct Case {
    const char* name;
    std::function<MeshData()> build;
    Vec3 min, max;
    double volume;  // 0: not checked
    double volumeTolerance;
  };
  const Case cases[] = {
      {"box, no bevel",
       [] {
         return meshes::bevelBox({2, 1, 4}, 0);
       },
       {-1, -0.5f, -2},
       {1, 0.5f, 2},
       8,
       1e-4},
      {"bevelled box",
       [] {
         return meshes::bevelBox({2, 1, 4}, 0.2f);
       },
       {-1, -0.5f, -2},
       {1, 0.5f, 2},
       // the box less 12 edge wedges (b^2/2 along the inner edge) and 8 corners (a b^3 cube
       // of which a b^3/6 tetrahedron stays)
       8 - 4 * 0.02 * (1.6 + 0.6 + 3.6) - 8 * (5.0 / 6) * 0.008,
       1e-3},
      {"bevel of half the thinnest side",
       [] {
         return meshes::bevelBox({2, 1, 4}, 0.5f);
       },
       {-1, -0.5f, -2},
       {1, 0.5f, 2},
       0,
       0},
      {"solid cylinder",
       [] {
         return meshes::tube({1, 2, 1}, 0, 16);
       },
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       2 * polygonArea(0.5, 16),
       1e-4},
      {"tube",
       [] {
         return meshes::tube({1, 2, 1}, 0.6f, 16);
       },
       {-0.5f, -1, -0.5f},
       {0.5f, 1, 0.5f},
       2 * (polygonArea(0.5, 16) - polygonArea(0.3, 16)),
       1e-4},
      {"oval tube",
       [] {
         return meshes::tube({2, 0.5f, 1}, 0.4f, 0);
       },
       {-1, -0.25f, -0.5f},
       {1, 0.25f, 0.5f},
       0,
       0},
      {"concave extrusion",
       [&] { return meshes::extrusion(lShape, 0.3f); },
       {-0.15f, 0, 0},
       {0.15f, 2, 2},
       0.3 * 1.75,
       1e-4},
      {"clockwise extrusion",
       [&] { return meshes::extrusion(clockwise, 0.3f); },
       {-0.15f, 0, 0},
       {0.15f, 2, 2},
       0.3 * 1.75,
       1e-4},
      {"lathe, open ends capped",
       [] {
         return meshes::lathe({{1, 0}, {1, 2}}, 12);
       },
       {-1, 0, -1},
       {1, 2, 1},
       2 * polygonArea(1, 12),
       1e-4},
      {"lathe from the axis, top down",
       [] {
         return meshes::lathe({{0, 2}, {0.5f, 1.5f}, {1, 0.5f}, {0, 0}}, 0);
       },
       {-1, 0, -1},
       {1, 2, 1},
       0,
       0},
      {"tyre",
       [] {
         return meshes::tyre({1.2f, 0.5f, 1.2f}, 0, 0, 0);
       },
       {-0.6f, -0.25f, -0.6f},
       {0.6f, 0.25f, 0.6f},
       0,
       0},
      {"tyre with a hub and lugs",
       [] {
         return meshes::tyre({1, 0.4f, 1}, 0.7f, 10, 20);
       },
       {-0.5f, -0.2f, -0.5f},
       {0.5f, 0.2f, 0.5f},
       0,
       0},
      {"track",
       [] {
         return meshes::trackLoop({0.6f, 0.8f, 4}, 0);
       },
       {-0.3f, -0.4f, -2},
       {0.3f, 0.4f, 2},
       0,
       0},
      {"round track",
       [] {
         return meshes::trackLoop({0.5f, 1, 1}, 9);
       },
       {-0.25f, -0.5f, -0.5f},
       {0.25f, 0.5f, 0.5f},
       0,
       0},
      {"rock",
       [] { return meshes::rock(0, 0.5f); },
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f},
       0,
       0},
      {"rock of another seed, as rough as it gets",
       [] { return meshes::rock(7, 1); },
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f},
       0,
       0},
      {"smooth rock",
       [] { return meshes::rock(3, 0); },
       {-0.5f, -0.5f, -0.5f},
       {0.5f, 0.5f, 0.5f},
       0,
       0},
      {"pile", [] { return meshes::pile(0, 0.5f, 0); }, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 0, 0},
      {"lumpiest pile of few facets",
       [] { return meshes::pile(11, 1, 7); },
       {-0.5f, 0, -0.5f},
       {0.5f, 1, 0.5f},
       0,
       0},
      {"smooth pile",
       [] { return meshes::pile(2, 0, 32); },
       {-0.5f, 0, -0.5f},
       {0.5f, 1, 0.5f},
       0,
       0},
      {"lattice mast of five bays",
       [] { return meshes::lattice({1.6f, 28, 1.6f}, 5); },
       {-0.8f, -14, -0.8f},
       {0.8f, 14, 0.8f},
       0,
       0},
      {"flat lattice, bays from the size",
       [] { return meshes::lattice({3, 10, 1}, 0); },
       {-1.5f, -5, -0.5f},
       {1.5f, 5, 0.5f},
       0,
       0},
      {"row of three boxes",
       [] { return meshes::repeated(meshes::bevelBox({1, 2, 1}, 0), 3, {2, 0, -1}); },
       {-0.5f, -1, -2.5f},
       {4.5f, 1, 0.5f},
       3 * 2.0,
       1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Solid s = inspect(c.build());
    EXPECT_EQ(s.fault, "");
    // Lugs reach the outline at their middles only, so the bounds may fall a little short.
    expectNear(s.min, c.min, 0.02f, "min");
    expectNear(s.max, c.max, 0.02f, "max");
    if (c.volume > 0) {
      EXPECT_NEAR(s.volume, c.volume, c.volumeTolerance);
    }
  }
}

TEST(MeshBuilder, ABevelOnlyTakesAwayAndATreadStandsOut) {
  double box = inspect(meshes::bevelBox({1, 1, 1}, 0)).volume;
  double small = inspect(meshes::bevelBox({1, 1, 1}, 0.1f)).volume;
  double big = inspect(meshes::bevelBox({1, 1, 1}, 0.4f)).volume;
  EXPECT_LT(small, box);
  EXPECT_LT(big, small);
  EXPECT_GT(big, 0.2 * 0.2 * 0.2);
  // A tyre is more than its core and less than the drum it fits in.
  double tyre = inspect(meshes::tyre({1, 0.4f, 1}, 0, 16, 0)).volume;
  EXPECT_LT(tyre, polygonArea(0.5, 64) * 0.4);
  EXPECT_GT(tyre, polygonArea(0.44, 64) * 0.4 * 0.6);
}

// A stone rests on a flat underside, each seed is a stone of its own, and a seed gives the
// same stone every time (a scene looks the same on every run and machine).
TEST(MeshBuilder, RocksLieFlatAndTheirSeedPicksTheStone) {
  for (int seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE(seed);
    MeshData d = meshes::rock(seed, 0.5f);
    int down = 0;
    for (size_t v = 0; v < d.vertices.size() / 8; ++v)
      down += positionOf(d, v).y < -0.499f && normalOf(d, v).y < -0.999f;
    EXPECT_GE(down, 3) << "corners of a flat face on the ground";
    EXPECT_EQ(meshes::rock(seed, 0.5f).vertices, d.vertices);
    EXPECT_NE(meshes::rock(seed + 1, 0.5f).vertices, d.vertices);
    EXPECT_NE(meshes::rock(seed, 0.8f).vertices, d.vertices);
  }
  EXPECT_EQ(meshes::pile(4, 0.5f, 0).vertices, meshes::pile(4, 0.5f, 0).vertices);
  EXPECT_NE(meshes::pile(5, 0.5f, 0).vertices, meshes::pile(4, 0.5f, 0).vertices);
  // A heap is broad at the foot and narrow at the crest.
  double pile = inspect(meshes::pile(4, 0.5f, 0)).volume;
  EXPECT_GT(pile, 0.15);
  EXPECT_LT(pile, M_PI * 0.25 * 0.6) << "well short of the drum around it";
}

// Four chords the lattice's length and one brace per face and bay: more steel than the chords
// alone, far less than the box it fills.
TEST(MeshBuilder, ALatticeIsChordsAndBracesOfItsBays) {
  const double chords = 4 * 0.16 * 0.16 * 28;
  double mast = inspect(meshes::lattice({1.6f, 28, 1.6f}, 5)).volume;
  EXPECT_GT(mast, chords * 1.1);
  EXPECT_LT(mast, chords * 1.6);
  EXPECT_GT(inspect(meshes::lattice({1.6f, 28, 1.6f}, 10)).volume, mast) << "more bays, more braces";
  EXPECT_LT(mast, 1.6 * 1.6 * 28 * 0.1);
}

TEST(MeshBuilder, OutOfRangeParametersThrowInsteadOfMakingBrokenMeshes) {
  const std::function<MeshData()> bad[] = {
      [] {
        return meshes::bevelBox({1, 1, 1}, 0.6f);
      },
      [] {
        return meshes::tube({1, 1, 1}, 1.0f, 0);
      },
      [] {
        return meshes::extrusion({{0, 0}, {1, 0}}, 1);
      },
      [] {
        return meshes::lathe({{-1, 0}, {1, 1}}, 0);
      },
      [] {
        return meshes::trackLoop({1, 2, 1}, 0);
      },
      [] { return meshes::rock(-1, 0.5f); },
      [] { return meshes::rock(0, 1.5f); },
      [] { return meshes::pile(0, -0.1f, 0); },
      [] { return meshes::pile(0, 0.5f, 2); },
      [] { return meshes::lattice({1, 0, 1}, 3); },
      [] { return meshes::repeated(meshes::bevelBox({1, 1, 1}, 0), 0, {1, 0, 0}); },
      [] {  // copies past a 16-bit index buffer
        return meshes::repeated(meshes::tube({1, 1, 1}, 0.5f, 64), 128, {1, 0, 0});
      },
      [] {  // past a 16-bit index buffer
        std::vector<Vec2> tall;
        for (int i = 0; i < 2000; ++i) tall.push_back({1, 0.01f * float(i)});
        return meshes::lathe(tall, 64);
      },
  };
  for (size_t i = 0; i < std::size(bad); ++i)
    EXPECT_THROW(bad[i](), std::invalid_argument) << "case " << i;
}

// How far p lies from the triangle abc.
float distanceToTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, n = cross(ab, ac);
  const float area = n.lengthSq();
  if (area > 1e-20f) {
    // Inside the prism over the triangle: the distance to its plane.
    const Vec3 ap = p - a;
    const float u = dot(cross(ap, ac), n) / area, v = dot(cross(ab, ap), n) / area;
    if (u >= 0 && v >= 0 && u + v <= 1) return std::fabs(dot(ap, n)) / std::sqrt(area);
  }
  auto toEdge = [&](Vec3 s, Vec3 e) {
    const Vec3 se = e - s;
    const float len = se.lengthSq();
    const float t = len > 0 ? std::clamp(dot(p - s, se) / len, 0.0f, 1.0f) : 0.0f;
    return (p - (s + se * t)).length();
  };
  return std::min({toEdge(a, b), toEdge(b, c), toEdge(c, a)});
}

// The farthest any corner or face middle of `from` lies from the surface of `to`.
float strayOf(const MeshData& from, const MeshData& to) {
  std::vector<Vec3> points;
  for (size_t v = 0; v < from.vertices.size() / 8; ++v) points.push_back(positionOf(from, v));
  for (size_t t = 0; t + 2 < from.indices.size(); t += 3)
    points.push_back((positionOf(from, from.indices[t]) + positionOf(from, from.indices[t + 1]) +
                      positionOf(from, from.indices[t + 2])) *
                     (1.0f / 3));
  float most = 0;
  for (Vec3 p : points) {
    float nearest = 1e9f;
    for (size_t t = 0; t + 2 < to.indices.size(); t += 3)
      nearest = std::min(nearest, distanceToTriangle(p, positionOf(to, to.indices[t]),
                                                     positionOf(to, to.indices[t + 1]),
                                                     positionOf(to, to.indices[t + 2])));
    most = std::max(most, nearest);
  }
  return most;
}

MeshRenderer renderer(MeshShape shape, Vec3 size) {
  MeshRenderer r;
  r.shape = shape;
  r.size = size;
  return r;
}

// What is drawn in a shape's place once it is small on screen: a sound surface, far fewer
// facets, and never further from the full shape than it says (the renderer trusts that
// figure to keep the change under a pixel).
TEST(MeshBuilder, ACoarseFormIsSoundSmallerAndStraysNoFurtherThanItSays) {
  std::vector<std::pair<std::string, MeshRenderer>> cases = {
      {"thin tube", renderer(MeshShape::Tube, {0.2f, 1.5f, 0.2f})},
      {"wide tube", renderer(MeshShape::Tube, {2.4f, 0.3f, 2.4f})},
      {"tyre", renderer(MeshShape::Tyre, {1.1f, 0.45f, 1.1f})},
      {"big tyre", renderer(MeshShape::Tyre, {2.2f, 0.8f, 2.2f})},
      {"lathe", renderer(MeshShape::Lathe, {1, 1, 1})},
      {"cylinders in a row", renderer(MeshShape::Cylinder, {0.1f, 2, 0.1f})},
      {"balls in a row", renderer(MeshShape::Sphere, {0.5f, 0.4f, 0.5f})}};
  cases[1].second.inner = 1.8f;
  cases[3].second.count = 20;
  cases[4].second.profile = {{0.6f, 0}, {0.5f, 0.4f}, {0.2f, 0.6f}, {0.2f, 1}};
  cases[5].second.repeat = 4;
  cases[5].second.step = {0.8f, 0, 0};
  cases[6].second.repeat = 2;
  cases[6].second.step = {0, 0, 1};
  auto expectSound = [](const MeshData& full, const std::vector<CoarseMesh>& levels) {
    ASSERT_FALSE(levels.empty());
    size_t facets = full.indices.size();
    float error = 0;
    for (size_t level = 0; level < levels.size(); ++level) {
      SCOPED_TRACE("coarse level " + std::to_string(level + 1));
      const CoarseMesh& c = levels[level];
      // As sound as the full one (the unit sphere's poles have slivers of no area).
      EXPECT_EQ(inspect(c.data).fault, inspect(full).fault);
      EXPECT_LE(c.data.indices.size() * 4, facets * 3) << "a quarter fewer than the level before";
      EXPECT_GT(c.error, error) << "and further astray";
      EXPECT_LE(strayOf(full, c.data), c.error * 1.01f + 1e-5f);
      EXPECT_LE(strayOf(c.data, full), c.error * 1.01f + 1e-5f);
      facets = c.data.indices.size();
      error = c.error;
    }
  };
  for (const auto& [name, r] : cases) {
    SCOPED_TRACE(name);
    expectSound(buildMesh(r), buildCoarseMeshes(r));
  }
  for (Shape s : {Shape::Cylinder, Shape::Sphere}) {
    SCOPED_TRACE(int(s));
    expectSound(buildShape(s), buildCoarseShapes(s));
  }
  // Flat-sided shapes, stones (fewer facets make another stone) and heaps (large wherever
  // they stand) keep their one form.
  for (MeshShape s : {MeshShape::BevelBox, MeshShape::Rock, MeshShape::Pile, MeshShape::Track})
    EXPECT_TRUE(buildCoarseMeshes(renderer(s, {1, 1, 2})).empty()) << int(s);
  EXPECT_TRUE(buildCoarseShapes(Shape::Box).empty());
}

// The depth pass draws each shape over its distinct corners: the very same triangles, in the
// same order and winding, each corner stored once.
TEST(MeshBuilder, APositionsOnlyFormKeepsEveryTriangleOverDistinctCorners) {
  const std::vector<std::pair<std::string, MeshData>> cases = {
      {"box", buildShape(Shape::Box)},
      {"cylinder", buildShape(Shape::Cylinder)},
      {"sphere", buildShape(Shape::Sphere)},
      {"stone", buildMesh(renderer(MeshShape::Rock, {1, 1, 1}))},
      {"tyre", buildMesh(renderer(MeshShape::Tyre, {1.1f, 0.45f, 1.1f}))}};
  for (const auto& [name, full] : cases) {
    SCOPED_TRACE(name);
    const MeshData depth = weldPositions(full);
    ASSERT_EQ(depth.indices.size(), full.indices.size());
    ASSERT_EQ(depth.vertices.size() % 3, 0u);
    const size_t corners = depth.vertices.size() / 3;
    EXPECT_LT(corners, full.vertices.size() / 8) << "fewer corners";
    std::map<std::tuple<float, float, float>, int> seen;
    for (size_t v = 0; v < corners; ++v)
      ++seen[{depth.vertices[v * 3], depth.vertices[v * 3 + 1], depth.vertices[v * 3 + 2]}];
    EXPECT_EQ(seen.size(), corners) << "no corner twice";
    for (size_t i = 0; i < full.indices.size(); ++i) {
      ASSERT_LT(depth.indices[i], corners);
      const float* p = &depth.vertices[depth.indices[i] * 3u];
      ASSERT_EQ((Vec3{p[0], p[1], p[2]}), positionOf(full, full.indices[i])) << "index " << i;
    }
  }
}

}  // namespace
}  // namespace gw

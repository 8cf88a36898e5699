// Cutting a plane where the sun's map ends, without a GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "engine/render/plane_split.h"
#include "engine/render/shadow_map.h"

namespace gw {
namespace {

// In map coordinates, where the map spans 0 to 1, this is about 0.0039. The splitter and the
// on-map check below must use the same value, or triangles near the cut would land on the wrong
// side.
constexpr float kMargin = 4.0f / 1024;

struct Point {
  float x, z;
};
// Vertices are 8 floats apart with x first and z third, so index 3 reads floats 24 and 26. The
// height is skipped because the plane is flat.
Point vertexOf(const MeshData& d, unsigned short i) {
  return {d.vertices[size_t(i) * 8], d.vertices[size_t(i) * 8 + 2]};
}
// The sign tells the winding: (0,0), (1,0), (0,1) gives 1, and swapping the last two gives -1.
float twiceArea(Point a, Point b, Point c) {
  return (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
}
// Both ends must lie on the same side of the unit square, so a diagonal from corner to corner
// still counts as an inner edge. Exact comparison works because 0.5 has an exact float value.
bool onSquareEdge(Point a, Point b) {
  return (a.x == b.x && std::fabs(a.x) == 0.5f) || (a.z == b.z && std::fabs(a.z) == 0.5f);
}

struct Case {
  const char* what;
  Vec3 sun, focus, position;
  float yawDegrees;
  Vec3 size;
};

// The two parts tile the plane exactly: every edge inside it is shared, corner for corner, by
// two triangles (one each way round, as they all wind like the plane), and what lies in the
// first part is on the map, what lies in the second is off it.
TEST(PlaneSplit, PartsTileThePlaneWithoutCracksAndSplitAtTheMapEdge) {
  const Case cases[] = {
      {"ground, sun from the side", {0.3f, -0.8f, 0.5f}, {4, 0, 10}, {0, 0, 0}, 0, {640, 1, 640}},
      {"turned road, low sun", {-0.7f, -0.3f, 0.2f}, {0, 0, 0}, {10, 0.02f, -5}, 34, {9, 1, 200}},
      {"sun straight down", {0, -1, 0}, {0, 0, 0}, {0, 0, 0}, 0, {300, 1, 100}},
      {"map edge along the plane's axes", {0, -0.8f, 0.6f}, {3, 0, 2}, {0, 0, 0}, 0, {90, 1, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SunShadowBox box = fitSunShadow(c.sun, c.focus, 32, 120, 1024);
    const Mat4 model = Mat4::trs(c.position, Quat::axisAngle({0, 1, 0}, c.yawDegrees), {1, 1, 1});
    const PlaneSplit split = splitPlaneAtMapEdge(model, c.size, box.toMap, kMargin);
    ASSERT_EQ(split.cover, PlaneSplit::Cover::Both);
    // Keyed by direction and exact coordinates, so even a rounding difference between two
    // neighbours' corners leaves an edge without its twin.
    std::map<std::tuple<float, float, float, float>, int> edges;
    float area = 0;
    for (const MeshData* part : {&split.inside, &split.outside}) {
      const bool inside = part == &split.inside;
      ASSERT_EQ(part->indices.size() % 3, 0u);
      for (size_t t = 0; t < part->indices.size(); t += 3) {
        const Point p[3] = {vertexOf(*part, part->indices[t]),
                            vertexOf(*part, part->indices[t + 1]),
                            vertexOf(*part, part->indices[t + 2])};
        const float a = twiceArea(p[0], p[1], p[2]);
        EXPECT_LE(a, 0) << "wound like the plane";
        // The plane's winding makes the value negative, so half of it is subtracted: -0.5 adds
        // 0.25.
        area -= a / 2;
        for (int e = 0; e < 3; ++e) {
          const Point from = p[e], to = p[(e + 1) % 3];
          if (!onSquareEdge(from, to)) ++edges[{from.x, from.z, to.x, to.z}];
        }
        // The centroid is tested because corners on the cut lie right at the limit and could fall
        // either way.
        const Point mid{(p[0].x + p[1].x + p[2].x) / 3, (p[0].z + p[1].z + p[2].z) / 3};
        // The mesh is in unit-square coordinates and the model has scale 1, so the size is applied
        // here.
        const Vec3 world = model.transformPoint({mid.x * c.size.x, 0, mid.z * c.size.z});
        const Vec3 map = box.toMap.transformPoint(world);
        const bool onMap = map.x >= -kMargin && map.x <= 1 + kMargin && map.y >= -kMargin &&
                           map.y <= 1 + kMargin;
        EXPECT_EQ(onMap, inside) << "map " << map.x << ", " << map.y;
      }
    }
    // The unit square has area 1; a gap would make the sum smaller, an overlap larger.
    EXPECT_NEAR(area, 1.0f, 1e-4f);
    for (const auto& [edge, count] : edges) {
      auto [x0, z0, x1, z1] = edge;
      const auto back = edges.find({x1, z1, x0, z0});
      // A long edge facing two shorter ones fails too, as neither is its exact reverse.
      EXPECT_TRUE(count == 1 && back != edges.end() && back->second == 1)
          << "edge " << x0 << "," << z0 << " - " << x1 << "," << z1 << " has no twin";
    }
  }
}

TEST(PlaneSplit, APlaneWhollyOnOrOffTheMapIsNotCut) {
  const SunShadowBox box = fitSunShadow({0.3f, -0.8f, 0.5f}, {0, 0, 0}, 32, 120, 1024);
  const PlaneSplit on = splitPlaneAtMapEdge(Mat4::trs({2, 0.03f, 1}, {}, {1, 1, 1}), {3, 1, 4},
                                            box.toMap, kMargin);
  EXPECT_EQ(on.cover, PlaneSplit::Cover::Inside);
  const PlaneSplit off = splitPlaneAtMapEdge(Mat4::trs({200, 0, 0}, {}, {1, 1, 1}), {10, 1, 10},
                                             box.toMap, kMargin);
  EXPECT_EQ(off.cover, PlaneSplit::Cover::Outside);
  // An uncut plane is reported by its cover alone, and the part it would fill stays empty.
  EXPECT_TRUE(on.inside.indices.empty() && off.outside.indices.empty());
}

}  // namespace
}  // namespace gw

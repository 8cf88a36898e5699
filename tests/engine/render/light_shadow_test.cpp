// The sun's shadow box and the pattern textures, without a GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/render/pattern_textures.h"
#include "engine/render/shadow_map.h"

namespace gw {
namespace {

TEST(SunShadow, BoxHoldsTheFocusAndMovesInWholeTexels) {
  const Vec3 sun = Vec3{0.4f, -0.8f, 0.3f}.normalized();
  const int size = 1024;
  SunShadowBox a = fitSunShadow(sun, {10, 0, 20}, 40, 100, size);
  Vec3 centre = a.toMap.transformPoint({10, 0, 20});
  EXPECT_NEAR(centre.x, 0.5f, 1.0f / size);
  EXPECT_NEAR(centre.y, 0.5f, 1.0f / size);
  EXPECT_NEAR(centre.z, 0.5f, 1e-4f);
  // Higher up the sun's rays is nearer the sun: less depth.
  EXPECT_LT(a.toMap.transformPoint(Vec3{10, 0, 20} - sun * 30).z, centre.z);
  EXPECT_NEAR(a.texelMetres, 80.0f / size, 1e-6f);
  // The camera creeps on by a fraction of a texel: a fixed point of the world lands on the
  // map the same, or whole texels away, never in between (edges would crawl otherwise).
  for (float step : {0.013f, 0.37f, 1.9f, 7.3f}) {
    SunShadowBox b = fitSunShadow(sun, {10 + step, 0, 20 - step * 0.5f}, 40, 100, size);
    Vec3 p{3, 1, 25};
    Vec3 pa = a.toMap.transformPoint(p), pb = b.toMap.transformPoint(p);
    for (float d : {(pa.x - pb.x) * size, (pa.y - pb.y) * size})
      EXPECT_NEAR(d, std::round(d), 2e-2f) << "step " << step;
  }
}

TEST(SunShadow, StraightDownSunStillGivesABox) {
  SunShadowBox b = fitSunShadow({0, -1, 0}, {0, 0, 0}, 10, 50, 512);
  Vec3 p = b.toMap.transformPoint({5, 0, 5});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_NEAR(std::fabs(p.x - 0.5f) + std::fabs(p.y - 0.5f), 0.5f, 1e-4f);
}

// Each layer wraps: the step from its last column to its first (and last row to first) is no
// bigger than the biggest step between neighbouring columns (rows) inside it, so the repeat
// shows no seam; a hard edge of a stripe may fall on the border, as it does inside.
TEST(PatternTextures, EveryLayerTilesWithoutASeam) {
  const int n = 64;
  for (int p = 0; p < kPatternCount; ++p) {
    auto layer = buildPatternLayer(static_cast<Pattern>(p), n);
    ASSERT_EQ(layer.size(), size_t(n) * n * 4);
    auto at = [&](int x, int y) { return int(layer[(size_t(y) * n + x) * 4 + 1]); };
    // Mean step between column (or row) a and b.
    auto columns = [&](int a, int b) {
      double s = 0;
      for (int y = 0; y < n; ++y) s += std::abs(at(a, y) - at(b, y));
      return s / n;
    };
    auto rows = [&](int a, int b) {
      double s = 0;
      for (int x = 0; x < n; ++x) s += std::abs(at(x, a) - at(x, b));
      return s / n;
    };
    double columnStep = 0, rowStep = 0;
    for (int i = 0; i + 1 < n; ++i) {
      columnStep = std::max(columnStep, columns(i, i + 1));
      rowStep = std::max(rowStep, rows(i, i + 1));
    }
    EXPECT_LE(columns(n - 1, 0), columnStep + 1) << "pattern " << p << " left/right";
    EXPECT_LE(rows(n - 1, 0), rowStep + 1) << "pattern " << p << " top/bottom";
    EXPECT_EQ(layer, buildPatternLayer(static_cast<Pattern>(p), n)) << "deterministic";
  }
}

TEST(PatternTextures, GroundsAreTexturedAndTellApart) {
  // Plain layers are flat white (a multiplier of 1); grounds vary, each its own way.
  auto mean = [](const std::vector<uint8_t>& l, int c) {
    double s = 0;
    for (size_t i = c; i < l.size(); i += 4) s += l[i];
    return s / double(l.size() / 4);
  };
  auto none = buildPatternLayer(Pattern::None, 32);
  EXPECT_NEAR(mean(none, 0), 128, 0.6);
  const Pattern grounds[] = {Pattern::Grass, Pattern::Sand, Pattern::Dirt, Pattern::Gravel,
                             Pattern::Asphalt, Pattern::Concrete};
  for (Pattern g : grounds) {
    auto l = buildPatternLayer(g, 64);
    int lo = 255, hi = 0;
    for (size_t i = 1; i < l.size(); i += 4) lo = std::min<int>(lo, l[i]), hi = std::max<int>(hi, l[i]);
    EXPECT_GT(hi - lo, 12) << "pattern " << int(g) << " has some texture";
    EXPECT_GT(mean(l, 1), 90) << "and keeps the material's colour about right";
    EXPECT_LT(mean(l, 1), 170);
  }
  EXPECT_NE(buildPatternLayer(Pattern::Gravel, 64), buildPatternLayer(Pattern::Dirt, 64));
}

}  // namespace
}  // namespace gw

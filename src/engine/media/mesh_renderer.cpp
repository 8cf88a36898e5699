/*
 * Translates shape names to and from MeshShape and checks whether a renderer's parameters can make
 * a mesh. The work is in shapeProblem(), which returns its finding as text; checkRenderer() turns
 * that into a FieldError for the field system. For profile shapes it hands a closed outline to
 * outlineProblem(), which rests on the small 2D helpers at the top.
 */
#include "engine/media/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"

namespace gw {
namespace {

// Must keep the order of MeshShape: load() casts an index here to the enum and read() indexes with
// the enum.
constexpr const char* kShapeNames[] = {"box",       "cylinder", "sphere",    "plane",
                                       "bevel_box", "tube",     "extrusion", "lathe",
                                       "tyre",      "track",    "rock",      "pile",
                                       "lattice"};
constexpr int kShapeCount = int(std::size(kShapeNames));

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Sums the cross products of neighbouring corners, the last joined to the first; counter-clockwise
// is positive. The unit square from (0, 0) gives 0 + 1 + 1 + 0 = 2, halved to 1.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += cross2(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Whether segments ab and cd meet (touching counts).
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  // Which side of the line pq the point r lies on: 1 left, -1 right, 0 on it within a small
  // tolerance.
  auto side = [](Vec2 p, Vec2 q, Vec2 r) {
    float v = cross2(q - p, r - p);
    return v > 1e-9f ? 1 : (v < -1e-9f ? -1 : 0);
  };
  auto within = [](Vec2 p, Vec2 q, Vec2 r) {  // r on the line pq: is it between them?
    return std::min(p.x, q.x) - 1e-6f <= r.x && r.x <= std::max(p.x, q.x) + 1e-6f &&
           std::min(p.y, q.y) - 1e-6f <= r.y && r.y <= std::max(p.y, q.y) + 1e-6f;
  };
  // Two segments cross properly when each has its ends on opposite sides of the other. Failing
  // that, they can still meet where an end of one lies on the other, which is what the within()
  // tests look for.
  int d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && within(a, b, c)) || (d2 == 0 && within(a, b, d)) ||
         (d3 == 0 && within(c, d, a)) || (d4 == 0 && within(c, d, b));
}

// A closed outline's fault, naming the profile's point: the outline is the profile with
// `offset` closing points before it (a lathe's points on the axis), which are not named.
std::string outlineProblem(const std::vector<Vec2>& p, size_t offset, size_t named) {
  // Turns an outline index into a profile index. A lathe profile (0.5, 0), (0.5, 1) closes to four
  // points with offset 1: index 2 is profile[1], and the closing points 0 and 3 are reported as
  // their neighbours profile[0] and profile[1].
  auto at = [&](size_t i) {
    size_t k = i >= offset ? std::min(i - offset, named - 1) : 0;
    return "profile[" + std::to_string(k) + "]";
  };
  const size_t n = p.size();
  // Repeated points go first: the edges on either side of one would touch, and the next loop would
  // call that a crossing. The limit is on the squared length, so points under 0.00001 apart count
  // as the same.
  for (size_t i = 0; i < n; ++i) {
    Vec2 d = p[(i + 1) % n] - p[i];
    if (d.x * d.x + d.y * d.y < 1e-10f) return at(i) + " repeats the point before or after it";
  }
  // Compares each pair of edges once, starting two on, because neighbouring edges share a point
  // and would count as touching.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (segmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
        return at(j) + ": the outline crosses or touches itself";
    }
  // Catches what the edge test skips, such as three points in a line, whose edges are all
  // neighbours.
  if (std::fabs(signedArea(p)) < 1e-6f) return "profile: the outline encloses no area";
  return {};
}

std::string positive(const char* field, float v) {
  return v > 0 ? std::string() : std::string(field) + " must be above 0";
}

void checkRenderer(const MeshRenderer& r) {
  std::string problem = r.shapeProblem();
  if (!problem.empty()) throw FieldError(problem);
}

}  // namespace

void FieldCodec<MeshShape>::load(MeshShape& out, const JsonValue& j, LoadContext&) {
  // A value that is not a string, or a name not in the table, falls through to the error that
  // lists the names.
  if (j.is_string())
    for (int i = 0; i < kShapeCount; ++i)
      if (j.text() == kShapeNames[i]) {
        out = MeshShape(i);
        return;
      }
  std::string names;
  for (int i = 0; i < kShapeCount; ++i)
    names +=
        std::string(i ? (i + 1 == kShapeCount ? " or " : ", ") : "") + '"' + kShapeNames[i] + '"';
  throw FieldError("expected " + names + ", got " + detail::excerptOf(j));
}

Value FieldCodec<MeshShape>::read(MeshShape s) { return std::string(kShapeNames[int(s)]); }

// Reports the first problem found. Limits common to all shapes come first, then those of the shape
// itself; a zero size passes the common part and is refused just where a shape needs an extent.
std::string MeshRenderer::shapeProblem() const {
  if (size.x < 0 || size.y < 0 || size.z < 0) return "size must not be negative";
  if (bevel < 0) return "bevel must not be negative";
  if (inner < 0) return "inner must not be negative";
  if (segments != 0 && (segments < 3 || segments > kMaxShapeSegments))
    return "segments must be 0 (the shape's choice) or 3.." + std::to_string(kMaxShapeSegments);
  if (count < 0 || count > kMaxShapeCount)
    return "count must be 0 (from the size) or up to " + std::to_string(kMaxShapeCount);
  if (repeat < 0 || repeat > kMaxRepeat)
    return "repeat must be 0 or 1 (one copy) or up to " + std::to_string(kMaxRepeat);
  if (profile.size() > kMaxProfilePoints)
    return "profile has " + std::to_string(profile.size()) + " points, at most " +
           std::to_string(kMaxProfilePoints) + " are allowed";
  const float smallest = std::min({size.x, size.y, size.z});
  switch (shape) {
    case MeshShape::BevelBox:
      if (smallest <= 0) return "size must be above 0 on every axis";
      if (bevel > smallest * 0.5f)
        return "bevel " + std::to_string(bevel) + " is more than half the smallest extent";
      return {};
    case MeshShape::Tube:
    case MeshShape::Tyre: {
      if (smallest <= 0) return "size must be above 0 on every axis";
      // The bore is held against the narrower of the two diameters: with size (2, 1, 1.5), an
      // inner of 1.5 is refused though it is below 2.
      if (inner >= std::min(size.x, size.z))
        return "inner " + std::to_string(inner) + " must be below the outer diameter";
      return {};
    }
    case MeshShape::Track:
      if (smallest <= 0) return "size must be above 0 on every axis";
      if (size.z < size.y) return "size: a track is at least as long (z) as it is high (y)";
      return {};
    case MeshShape::Extrusion:
      if (std::string p = positive("size.x (the width)", size.x); !p.empty()) return p;
      if (profile.size() < 3) return "profile needs at least 3 points for an extrusion";
      return outlineProblem(profile, 0, profile.size());
    case MeshShape::Lathe: {
      if (profile.size() < 2) return "profile needs at least 2 points for a lathe";
      for (size_t i = 0; i < profile.size(); ++i)
        if (profile[i].x < 0)
          return "profile[" + std::to_string(i) + "]: the radius must not be negative";
      // The outline that turns: the profile closed along the axis.
      std::vector<Vec2> closed;
      // An end already on the axis gets no closing point, since that would repeat it and be
      // reported as a fault. The offset passed below is 1 just when this first point was added.
      if (profile.front().x > 0) closed.push_back({0, profile.front().y});
      closed.insert(closed.end(), profile.begin(), profile.end());
      if (profile.back().x > 0) closed.push_back({0, profile.back().y});
      return outlineProblem(closed, profile.front().x > 0 ? 1 : 0, profile.size());
    }
    case MeshShape::Lattice:
      if (smallest <= 0) return "size must be above 0 on every axis";
      return {};
    case MeshShape::Rock:
    case MeshShape::Pile:
      if (smallest <= 0) return "size must be above 0 on every axis";
      if (seed < 0) return "seed must not be negative";
      if (!(roughness >= 0 && roughness <= 1))
        return "roughness " + std::to_string(roughness) + " must be 0..1";
      return {};
    // Named one by one instead of under a default, so a compiler that warns about unhandled
    // enumerators points here when a shape is added.
    case MeshShape::Box:
    case MeshShape::Cylinder:
    case MeshShape::Sphere:
    case MeshShape::Plane:
      break;
  }
  return {};
}

void MeshRenderer::describe(TypeBuilder& t) {
  t.field("shape", &MeshRenderer::shape)
      .field("size", &MeshRenderer::size)
      .field("bevel", &MeshRenderer::bevel)
      .field("inner", &MeshRenderer::inner)
      .field("segments", &MeshRenderer::segments)
      .field("count", &MeshRenderer::count)
      .field("seed", &MeshRenderer::seed)
      .field("roughness", &MeshRenderer::roughness)
      .field("profile", &MeshRenderer::profile)
      .field("repeat", &MeshRenderer::repeat)
      .field("step", &MeshRenderer::step)
      .field("materials", &MeshRenderer::materials)
      .validate(&checkRenderer);
}

// The reference points into the list and is good until the list is resized or replaced.
Material& MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

void MeshRenderer::setMaterial(size_t i, Material m) {
  // Entries skipped over by the growth become default materials.
  if (i >= materials.size()) materials.resize(i + 1);
  materials[i] = std::move(m);
}

GW_COMPONENT(MeshRenderer);

}  // namespace gw

#pragma once
// A flat plane cut where the sun's shadow map ends: the part the map covers is drawn with the
// shadow lookups, the rest without, since a software rasteriser pays for every lookup even
// where it can only answer "lit". The two parts are one conforming set of triangles (every
// shared edge has the same two vertices on both sides), so no crack opens between them.
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace gw {

struct PlaneSplit {
  enum class Cover { Inside, Outside, Both };
  Cover cover = Cover::Outside;
  // In the unit plane's own coordinates, wound like the whole plane; filled only for Both.
  MeshData inside, outside;
};

// Cuts the unit plane (x and z in -0.5..0.5, facing up) scaled by `size` and placed by `model`
// at the edges of the map whose world-to-map matrix is `toMap`: "inside" holds every point
// whose map coordinates lie within -margin..1 + margin on both axes.
PlaneSplit splitPlaneAtMapEdge(const Mat4& model, Vec3 size, const Mat4& toMap, float margin);

}  // namespace gw

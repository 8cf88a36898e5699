#pragma once
// Meshes made to measure, in metres about the object's origin: the built shapes of the
// renderers (see engine/media/mesh_renderer.h for what each one's parameters mean). Every mesh
// is closed, faces wind counter-clockwise seen from outside, and normals point out; round
// surfaces are smooth and creases (a box's edge, a lug's side) are sharp. Pure geometry, no GL.
//
// The builders take parameters the renderer's loader has checked; what is still out of range
// (a bevel past half the box, a self-crossing outline) throws std::invalid_argument, and so
// does a mesh past the 16-bit index range.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace gw {

class MeshRenderer;
enum class MeshShape;

namespace meshes {

// A box of these extents with its edges and corners cut off by `bevel`.
MeshData bevelBox(Vec3 size, float bevel);
// Upright along y, size = (diameter x, height, diameter z); a bore of diameter `inner` when
// above 0, else a solid cylinder. `segments` facets around (0: chosen from the size).
MeshData tube(Vec3 size, float inner, int segments);
// The [forward, up] outline extruded across x over `width`, centred on x = 0.
MeshData extrusion(const std::vector<Vec2>& profile, float width);
// [radius, height] points turned about y; open ends get flat caps.
MeshData lathe(const std::vector<Vec2>& profile, int segments);
// Upright along y like the cylinder, size = (diameter, width, diameter): a tread of `lugs`
// raised blocks (0: from the size), flat sides and a dished hub of diameter `hub` (0: 0.55
// of the tyre's).
MeshData tyre(Vec3 size, float hub, int lugs, int segments);
// A track loop seen from the side (y up, z along): a rounded run around two end wheels,
// size = (width, height, length) including its `links` raised shoes (0: from the size).
MeshData trackLoop(Vec3 size, int links);
// A faceted stone filling the unit box (-0.5..0.5 on every axis): a bumpy ball with flat
// chips cut off it and a flat underside. `seed` picks the stone; `roughness` (0..1) how
// bumpy it is between the chips. Flat-shaded.
MeshData rock(int seed, float roughness);
// A heap standing on the origin, filling x and z -0.5..0.5 and y 0..1: a lumpy cone with a
// rounded crest on a flat floor. `seed` picks the lumps, `roughness` (0..1) their size,
// `segments` the facets around (0: 20).
MeshData pile(int seed, float roughness, int segments);
// An open truss centred on the origin, upright along y, size = (width, length, depth): four
// chords at the corners and on each face one brace per bay, zigzagging. `bays` 0: about three
// and a half widths each. Chords are a tenth of the narrower side thick, braces half that.
MeshData lattice(Vec3 size, int bays);
// `copies` of `base`, each `step` on from the one before; throws past the 16-bit index range.
MeshData repeated(const MeshData& base, int copies, Vec3 step);

}  // namespace meshes

// The unit shape a simple renderer shape draws (a box for the built ones).
Shape unitShapeOf(MeshShape s);
// The mesh of a renderer made to measure (a built shape, or any shape repeated), by its shape
// and parameters, at the renderer's size unless the shape is scaled as it is drawn.
MeshData buildMesh(const MeshRenderer& r);
// The same mesh with fewer and fewer facets (rounds with a half, then a quarter of the
// segments; a tyre without its tread blocks), each with how far it strays from the full one,
// in metres at the renderer's size (or in the unit box for a shape scaled as it is drawn);
// none for shapes that have no coarser form.
std::vector<CoarseMesh> buildCoarseMeshes(const MeshRenderer& r);

}  // namespace gw

#pragma once
// Draws a shape with a list of materials. The component's enabled flag shows or hides it.
//
//   { "type": "MeshRenderer", "shape": "box", "size": [2, 1, 4],
//     "materials": [ {"name": "Body", "color": "#ffcc00"} ] }
//
// The simple shapes (box, cylinder, sphere, plane) are unit shapes scaled by `size`. The built
// shapes are made to measure, once per shape and parameters (see engine/render/mesh_builder.h):
//   "bevel_box"  size = extents; `bevel` rounds the edges off (metres, up to half the
//                smallest extent)
//   "tube"       upright like the cylinder, size = (diameter, height, diameter); `inner` is
//                the bore's diameter (metres, below the smaller outer one; 0 makes it solid)
//   "extrusion"  `profile`: the outline seen from the side, [forward, up] points in metres
//                (a simple polygon, either winding), extruded across x over size.x metres
//   "lathe"      `profile`: [radius, height] points in metres from one end to the other,
//                turned about the y axis; open ends are capped
//   "tyre"       upright like the cylinder, size = (diameter, width, diameter); `inner` is
//                the hub's diameter (0: 0.55 of the tyre's), `count` the tread lugs
//   "track"      a track loop with links seen from the side as a rounded run around two
//                end wheels: size = (width, height, length); `count` the links
//   "rock"       a faceted stone, scaled like the box: size = extents; `seed` picks the
//                stone, `roughness` (0..1) how bumpy it is
//   "pile"       a lumpy heap standing on the object's origin: size = (base across x,
//                height, base across z); `seed` picks the lumps, `roughness` (0..1) their size
//   "lattice"    an open steel truss upright along y, size = (width, length, depth): four
//                chords at the corners and a zigzag brace on each face, `count` bays (0:
//                from the size); members a tenth (chords) and a twentieth (braces) of the
//                narrower side thick
// A rock or a pile is one mesh per seed, roughness and segments, scaled by `size` as it is
// drawn: a heap of twenty stones of five seeds is five meshes.
// `segments` sets the facets around a round shape (0: the shape's own choice). Every built
// shape is closed, its faces wind counter-clockwise seen from outside.
// `repeat` above 1 draws that many copies of the shape, each `step` (metres, in the object's
// frame) on from the one before: a run of fence posts or a row of cones is one renderer and
// one mesh, built once per shape, parameters, repeat and step.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/media/material.h"

namespace gw {

class TypeBuilder;

enum class MeshShape {
  Box,
  Cylinder,
  Sphere,
  Plane,
  BevelBox,
  Tube,
  Extrusion,
  Lathe,
  Tyre,
  Track,
  Rock,
  Pile,
  Lattice
};

template <>
struct FieldCodec<MeshShape> : ValueCodec {
  static const char* typeName() { return "shape"; }
  // "box", "cylinder", "sphere", "plane", "bevel_box", "tube", "extrusion", "lathe", "tyre",
  // "track", "rock", "pile" or "lattice".
  static void load(MeshShape& out, const JsonValue& j, LoadContext&);
  static Value read(MeshShape s);
  static SceneObject* objectAt(MeshShape, size_t) { return nullptr; }
};

// True for the shapes made to measure rather than scaled from a unit shape.
inline bool isBuiltShape(MeshShape s) { return s >= MeshShape::BevelBox; }
// True for the built shapes made once at unit size and scaled by `size` when drawn.
inline bool scalesWithSize(MeshShape s) { return s == MeshShape::Rock || s == MeshShape::Pile; }

// Limits that keep one built mesh within a 16-bit index buffer.
constexpr int kMaxShapeSegments = 64;
constexpr int kMaxShapeCount = 128;
constexpr size_t kMaxProfilePoints = 64;
constexpr int kMaxRepeat = 128;

class MeshRenderer : public Component {
 public:
  static void describe(TypeBuilder& t);

  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};  // box extents; cylinder: diameter, height, diameter; plane: x and z
  float bevel = 0;     // metres
  float inner = 0;     // metres
  int segments = 0;
  int count = 0;
  int seed = 0;
  float roughness = 0.5f;     // 0..1
  std::vector<Vec2> profile;  // metres
  int repeat = 0;             // copies drawn; 0 and 1 draw one
  Vec3 step{0, 0, 0};         // metres from one copy to the next
  std::vector<Material> materials;

  // Whether the mesh is made to measure by the mesh library: a built shape, or any shape
  // repeated.
  bool madeToMeasure() const { return isBuiltShape(shape) || repeat > 1; }
  // Whether the library's mesh is made at unit size and scaled by `size` as it is drawn.
  bool scaledWhenDrawn() const { return scalesWithSize(shape) && repeat <= 1; }

  // The first material; one is added when the list is empty, so writes through it stick.
  Material& material();
  const Material* firstMaterial() const { return materials.empty() ? nullptr : &materials[0]; }
  // Replaces entry i; the list grows when i is past its end.
  void setMaterial(size_t i, Material m);
  void setMaterials(std::vector<Material> list) { materials = std::move(list); }

  // What is wrong with the shape's parameters, starting with the field's name; empty when
  // they make a mesh. The scene loader reports it; the renderer draws nothing for a shape
  // that code has since set wrong.
  std::string shapeProblem() const;
};

}  // namespace gw

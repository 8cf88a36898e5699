#pragma once
// Draws a simple shape with a list of materials. The component's enabled flag shows or hides it.
//
//   { "type": "MeshRenderer", "shape": "box", "size": [2, 1, 4],
//     "materials": [ {"name": "Body", "color": "#ffcc00"} ] }
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/media/material.h"

namespace gw {

class TypeBuilder;

enum class MeshShape { Box, Cylinder, Sphere, Plane };

template <>
struct FieldCodec<MeshShape> {
  static const char* typeName() { return "shape"; }
  // "box", "cylinder", "sphere" or "plane".
  static void load(MeshShape& out, const nlohmann::json& j, LoadContext&);
  static Value read(MeshShape s);
  static SceneObject* objectAt(MeshShape, size_t) { return nullptr; }
};

class MeshRenderer : public Component {
 public:
  static void describe(TypeBuilder& t);

  MeshShape shape = MeshShape::Box;
  Vec3 size{1, 1, 1};  // box extents; cylinder: diameter, height, diameter; plane: x and z
  std::vector<Material> materials;

  // The first material; one is added when the list is empty, so writes through it stick.
  Material& material();
  const Material* firstMaterial() const { return materials.empty() ? nullptr : &materials[0]; }
  // Replaces entry i; the list grows when i is past its end.
  void setMaterial(size_t i, Material m);
  void setMaterials(std::vector<Material> list) { materials = std::move(list); }
};

}  // namespace gw

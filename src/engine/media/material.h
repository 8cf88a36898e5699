#pragma once
// A material value: a main colour, named colour properties, a procedural texture and its
// offsets. Renderers hold a list of them.
//
//   { "name": "TruckTex01", "color": "#ffcc00", "colors": {"_TintColor": "#ffffff"},
//     "texture": "tread", "offset": [0, 0], "tiling": [1, 1] }
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace gw {

// Textures the renderer makes itself, in the order of its patterns.
inline constexpr const char* kTextureNames[] = {
    "none", "stripes", "checker", "tread",    "road",   "grass", "sand",
    "dirt", "gravel",  "asphalt", "concrete", "hazard", "glow"};

struct Material {
  static constexpr const char* kMainColor = "_Color";
  static constexpr const char* kMainTexture = "_MainTex";

  std::string name;
  Color color;
  std::string texture = "none";
  // Repeats of the pattern per metre of surface, across and along: 1 keeps the pattern's own
  // size, whatever the size of the surface it lies on.
  Vec2 tiling{1, 1};

  // "_Color" is the main colour; other names are extra properties ("_TintColor").
  Color getColor(const std::string& property = kMainColor) const;
  void setColor(const std::string& property, Color c);
  void setColor(Color c) { color = c; }
  bool hasColor(const std::string& property) const;
  Vec2 textureOffset(const std::string& property = kMainTexture) const;
  void setTextureOffset(const std::string& property, Vec2 offset);
  void setTextureOffset(Vec2 offset) { setTextureOffset(kMainTexture, offset); }

  const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
  const std::vector<std::pair<std::string, Vec2>>& offsets() const { return offsets_; }
  bool operator==(const Material&) const = default;

 private:
  std::vector<std::pair<std::string, Color>> colors_;  // besides the main colour
  std::vector<std::pair<std::string, Vec2>> offsets_;  // "_MainTex" and any other
};

bool isKnownTexture(const std::string& name);

template <>
struct FieldCodec<Material> : ValueCodec {
  static const char* typeName() { return "material"; }
  static void load(Material& out, const JsonValue& j, LoadContext& ctx);
  static Value read(const Material& m) { return m.name; }
  static SceneObject* objectAt(const Material&, size_t) { return nullptr; }
};

}  // namespace gw

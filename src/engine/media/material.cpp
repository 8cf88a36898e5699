/*
 * Stores a material's named properties in small lists and loads a material from JSON. The main
 * colour lives in its own field while other colours and the texture offsets go through findProp()
 * and setProp(), which the loader reaches by way of the setters.
 */
#include "engine/media/material.h"

#include <algorithm>
#include <cmath>

namespace gw {

bool isKnownTexture(const std::string& name) {
  return std::any_of(std::begin(kTextureNames), std::end(kTextureNames),
                     [&](const char* n) { return name == n; });
}

namespace {
// Returns a pointer into the list, good until the list next grows, or null for an unknown name.
template <class V>
const V* findProp(const std::vector<std::pair<std::string, V>>& list, const std::string& key) {
  for (auto& [k, v] : list)
    if (k == key) return &v;
  return nullptr;
}
// Overwrites a present key and appends a new one, so a name stays unique. Materials compare these
// lists in order, so the order in which names were first set counts for equality.
template <class V>
void setProp(std::vector<std::pair<std::string, V>>& list, const std::string& key, V value) {
  for (auto& [k, v] : list)
    if (k == key) {
      v = value;
      return;
    }
  list.emplace_back(key, value);
}
}  // namespace

Color Material::getColor(const std::string& property) const {
  if (property == kMainColor) return color;
  const Color* c = findProp(colors_, property);
  // A missing property reads as the default colour; hasColor() tells the two apart.
  return c ? *c : Color{};
}

void Material::setColor(const std::string& property, Color c) {
  if (property == kMainColor)
    color = c;
  else
    setProp(colors_, property, c);
}

bool Material::hasColor(const std::string& property) const {
  return property == kMainColor || findProp(colors_, property);
}

Vec2 Material::textureOffset(const std::string& property) const {
  const Vec2* v = findProp(offsets_, property);
  return v ? *v : Vec2{};
}

void Material::setTextureOffset(const std::string& property, Vec2 offset) {
  setProp(offsets_, property, offset);
}

void FieldCodec<Material>::load(Material& out, const JsonValue& j, LoadContext&) {
  if (!j.is_object()) throw FieldError("a material is an object {\"name\": ..}, got " + detail::excerptOf(j));
  // Filled aside and moved into `out` at the end, so a bad key leaves `out` as it was, and keys
  // left out get defaults rather than old values.
  Material m;
  for (auto& [k, v] : j.items()) {
    try {
      if (k == "name") {
        m.name = detail::expect(v, v.is_string(), "a string").get<std::string>();
      } else if (k == "color") {
        m.color = colorFromJson(v);
      } else if (k == "colors") {
        detail::expect(v, v.is_object(), "an object of named colours");
        // "_Color" in here sets the main colour too; if "color" is also given, the one read later
        // wins.
        for (auto& [name, c] : v.items()) m.setColor(std::string(name), colorFromJson(c));
      } else if (k == "texture") {
        m.texture = detail::expect(v, v.is_string(), "a texture name").get<std::string>();
        if (!isKnownTexture(m.texture)) {
          std::string known;
          for (const char* t : kTextureNames) known += (known.empty() ? "" : ", ") + std::string(t);
          throw FieldError("unknown texture '" + m.texture + "' (" + known + ")");
        }
      } else if (k == "offset") {
        m.setTextureOffset(vec2FromJson(v));
      } else if (k == "tiling") {
        m.tiling = vec2FromJson(v);
        // Zero or less would smear the pattern into one colour, or mirror it.
        if (!(m.tiling.x > 0 && m.tiling.y > 0 && std::isfinite(m.tiling.x) &&
              std::isfinite(m.tiling.y)))
          throw FieldError("must be above 0 repeats per metre, got " + detail::excerptOf(v));
      } else {
        throw FieldError("unknown key");
      }
    } catch (const FieldError& e) {
      // Puts the material and key in front, so the messages above can start at "must be". The name
      // is blank if the fault comes before "name" is read.
      throw FieldError("material '" + m.name + "' " + std::string(k) + ": " + e.what());
    }
  }
  out = std::move(m);
}

}  // namespace gw

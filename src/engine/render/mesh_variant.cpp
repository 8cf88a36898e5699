/*
 * Turns a surface's pattern and a shape's form into feature bits, lists the combinations of those
 * bits, and writes the "#define" lines that switch the features on in the program's source.
 */
#include "engine/render/mesh_variant.h"

namespace gw {

unsigned surfaceVariant(Pattern p) {
  switch (p) {
    case Pattern::None:
      return 0;
    case Pattern::Glow:
      return mesh_variant::kGlow;
    case Pattern::Road:
      // The road's bit comes with the pattern bit, giving 1 | 2 = 3.
      return mesh_variant::kPatterned | mesh_variant::kRoad;
    default:
      return mesh_variant::kPatterned;
  }
}

unsigned shapeVariant(Shape s) {
  return s == Shape::Plane || s == Shape::Quad ? mesh_variant::kPlanar : 0;
}

std::vector<unsigned> allVariants() {
  using namespace mesh_variant;
  // Glow stands alone, and the loops add 3 * 2 * 2 * 2 = 24 lit variants, 25 in all.
  std::vector<unsigned> out{kGlow};
  for (unsigned surface : {0u, kPatterned, kPatterned | kRoad})
    for (unsigned shadow : {0u, kShadowed})
      for (unsigned lamps : {0u, kLamps})
        for (unsigned form : {0u, kPlanar}) out.push_back(surface | shadow | lamps | form);
  return out;
}

std::string variantDefines(unsigned variant) {
  static constexpr struct {
    unsigned bit;
    const char* define;
  } kDefines[] = {{mesh_variant::kPatterned, "#define PATTERNED\n"},
                  {mesh_variant::kRoad, "#define ROAD\n"},
                  {mesh_variant::kGlow, "#define GLOW\n"},
                  {mesh_variant::kShadowed, "#define SHADOWED\n"},
                  {mesh_variant::kLamps, "#define LAMPS\n"},
                  {mesh_variant::kPlanar, "#define PLANAR\n"}};
  std::string out;
  // Variant 3 gives PATTERNED and then ROAD; variant 0 gives an empty string.
  for (const auto& d : kDefines)
    if (variant & d.bit) out += d.define;
  return out;
}

}  // namespace gw

#pragma once
// Which build of the mesh program a shape is drawn with. A software GL shades every branch of
// a fragment program for every pixel, so the features a surface does not use (a pattern, the
// road's markings, the sun's shadow where none can fall, lamps out of reach) are left out of
// its program rather than skipped at run time.
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace gw {

namespace mesh_variant {
constexpr unsigned kPatterned = 1;  // a texture layer
constexpr unsigned kRoad = 2;       // with the road's markings
constexpr unsigned kGlow = 4;       // shines by itself: no light, no shadow
constexpr unsigned kShadowed = 8;   // may lie in the sun's shadow
constexpr unsigned kLamps = 16;     // within reach of a lamp
constexpr unsigned kPlanar = 32;    // one flat face: its light is the same all over a side
constexpr unsigned kCount = 64;
// Every feature a lit surface can have (the build checked when the renderer starts).
constexpr unsigned kAllLit = kPatterned | kRoad | kShadowed | kLamps | kPlanar;
}  // namespace mesh_variant

// The features a pattern asks for.
unsigned surfaceVariant(Pattern p);
// The features a shape's form asks for.
unsigned shapeVariant(Shape s);
// The shadow and lamps bits apply only to lit surfaces.
inline bool isLit(unsigned variant) { return !(variant & mesh_variant::kGlow); }
// Every variant a frame can ask for.
std::vector<unsigned> allVariants();
// The "#define" lines of a variant's program.
std::string variantDefines(unsigned variant);

}  // namespace gw

#pragma once
// UI quads in pixels (origin top left, y down) collected for one draw call per texture.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace gw {

class FontAtlas;

struct UiRectF {
  float x = 0, y = 0, w = 0, h = 0;
};

class UiBatch {
 public:
  // x, y, u, v, r, g, b, a, mode, p0, p1, p2 (see the UI shader).
  static constexpr int kFloatsPerVertex = 12;

  void clear() { vertices_.clear(); }
  const std::vector<float>& vertices() const { return vertices_; }
  size_t vertexCount() const { return vertices_.size() / kFloatsPerVertex; }

  // A filled rectangle, with rounded corners when radius > 0.
  void rect(UiRectF r, Color c, float radius = 0);
  // A filled disc inscribed in r; with ring > 0 only the outer band of that width (0..1).
  void disc(UiRectF r, Color c, float ring = 0);
  // One line of text inside r, vertically centred, shrunk to fit the width.
  void text(const FontAtlas& font, std::string_view s, UiRectF r, float size, Color c, bool bold,
            TextAlign align);

 private:
  void quad(UiRectF r, float u0, float v0, float u1, float v1, Color c, float mode, float p0,
            float p1, float p2);
  std::vector<float> vertices_;
};

}  // namespace gw

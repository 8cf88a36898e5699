#pragma once
// Text from a TTF font through stb_truetype: printable ASCII and Latin-1 baked once into a
// single-channel atlas (regular and bold), laid out as quads scaled to any size.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl_api.h"

namespace gw {

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels, y down
  float s0, t0, s1, t1;  // atlas coordinates
};

class FontAtlas {
 public:
  static constexpr int kFirst = 32, kCount = 224;  // U+0020..U+00FF
  // Two bakes per face: small texts and titles each scale from a close size (no blur, no
  // shimmer).
  static constexpr float kBakeSizes[2] = {32, 80};

  // Loads both faces and bakes them; false with a message naming the file on failure (the UI
  // then draws without text).
  bool load(const std::filesystem::path& regular, const std::filesystem::path& bold,
            std::string& error);
  bool loaded() const { return !pixels_.empty(); }
  // Makes a texture of the atlas in the current context; the caller owns it.
  GLuint createTexture(const gl::Api& gl) const;

  // Quads for one line of UTF-8 text at pixel size `size`, baseline at y = 0, starting at x = 0.
  std::vector<GlyphQuad> layout(std::string_view utf8, float size, bool bold) const;
  float width(std::string_view utf8, float size, bool bold) const;
  float ascent(float size) const { return ascent_ * size; }
  float descent(float size) const { return descent_ * size; }

  // The default faces (DejaVu Sans from Debian's fonts-dejavu-core).
  static std::filesystem::path defaultRegular();
  static std::filesystem::path defaultBold();

 private:
  struct Glyph {
    unsigned short x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  static int bakeFor(float size) { return size > 44 ? 1 : 0; }
  const std::vector<Glyph>& glyphs(bool bold, float size) const {
    return glyphs_[(bold ? 2 : 0) + bakeFor(size)];
  }
  int atlasSize_ = 2048;
  std::vector<unsigned char> pixels_;
  std::array<std::vector<Glyph>, 4> glyphs_;  // [face * 2 + bake]
  float ascent_ = 0, descent_ = 0;            // per pixel of size
};

// Decodes UTF-8 to code points; malformed bytes read as '?'.
std::vector<char32_t> decodeUtf8(std::string_view s);

}  // namespace gw

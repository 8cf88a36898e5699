/*
 * Bakes the regular and bold faces at two sizes into one coverage atlas, then turns text into
 * quads that sample it. load() must succeed first: it fills the glyph tables and sets the pixels
 * last, and layout() and width() give nothing while there are no pixels. Glyph offsets and
 * advances are kept per pixel of text size, while atlas corners stay in texels, so one table
 * serves many sizes. Text passes through decodeUtf8(), which yields '?' for bytes it cannot
 * decode.
 */
#include "engine/render/font_atlas.h"

#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace gw {
namespace {

bool readFile(const std::filesystem::path& p, std::vector<unsigned char>& out, std::string& error) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    error = "font file " + p.string() + " not found (install fonts-dejavu-core)";
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // stb_truetype gets a bare pointer without a length, so a file this short is turned away before
  // it is parsed.
  if (out.size() < 12) {
    error = "font file " + p.string() + " is empty or truncated";
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path FontAtlas::defaultRegular() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
std::filesystem::path FontAtlas::defaultBold() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

bool FontAtlas::load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                     std::string& error) {
  std::vector<unsigned char> files[2];
  if (!readFile(regular, files[0], error) || !readFile(bold, files[1], error)) return false;
  const std::filesystem::path* names[2] = {&regular, &bold};

  std::vector<unsigned char> pixels(static_cast<size_t>(atlasSize_) * atlasSize_);
  stbtt_pack_context pc;
  // One pixel of padding keeps linear filtering from picking up a neighbouring glyph's edge.
  if (!stbtt_PackBegin(&pc, pixels.data(), atlasSize_, atlasSize_, 0, 1, nullptr)) {
    error = "cannot start packing the font atlas";
    return false;
  }
  stbtt_PackSetOversampling(&pc, 1, 1);
  // Scratch space reused by all four bakes; each result is copied into glyphs_ before the next one
  // overwrites it.
  std::vector<stbtt_packedchar> packed(kCount);
  for (int face = 0; face < 2; ++face) {
    stbtt_fontinfo info;
    if (stbtt_GetFontOffsetForIndex(files[face].data(), 0) < 0 ||
        !stbtt_InitFont(&info, files[face].data(), 0)) {
      stbtt_PackEnd(&pc);
      error = "font file " + names[face]->string() + " is not a usable TrueType font";
      return false;
    }
    // Line metrics come from the regular face alone and serve bold text too. The font gives
    // descent as a negative number below the baseline, so the sign is turned to make descent_ a
    // positive distance.
    if (face == 0) {
      int a, d, g;
      stbtt_GetFontVMetrics(&info, &a, &d, &g);
      float scale = stbtt_ScaleForPixelHeight(&info, 1);
      ascent_ = a * scale;
      descent_ = -d * scale;
    }
    for (int bake = 0; bake < 2; ++bake) {
      if (!stbtt_PackFontRange(&pc, files[face].data(), 0, kBakeSizes[bake], kFirst, kCount,
                               packed.data())) {
        stbtt_PackEnd(&pc);
        error = "font file " + names[face]->string() + " does not fit the text atlas";
        return false;
      }
      // Positions are stored per pixel of size, so any size scales from them.
      const float k = 1.0f / kBakeSizes[bake];
      // Index order must match glyphs(): bold at the larger bake is 1 * 2 + 1 = 3. An advance of
      // 16 pixels in the 32 pixel bake is stored as 0.5, which gives 10 at text size 20.
      auto& out = glyphs_[face * 2 + bake];
      out.clear();
      for (const auto& p : packed)
        out.push_back({p.x0, p.y0, p.x1, p.y1, p.xoff * k, p.yoff * k, p.xadvance * k, p.xoff2 * k,
                       p.yoff2 * k});
    }
  }
  stbtt_PackEnd(&pc);
  pixels_ = std::move(pixels);
  return true;
}

GLuint FontAtlas::createTexture(const gl::Api& gl) const {
  GLuint tex = 0;
  gl.GenTextures(1, &tex);
  gl.BindTexture(GL_TEXTURE_2D, tex);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // R8 is in both GL 3.3 and ES 3.0; the shader reads the red channel as coverage.
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE,
                pixels_.data());
  // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps, so without this the
  // texture would be incomplete and could not be sampled.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

std::vector<GlyphQuad> FontAtlas::layout(std::string_view utf8, float size, bool bold) const {
  std::vector<GlyphQuad> out;
  if (!loaded()) return out;
  const auto& glyphs = this->glyphs(bold, size);
  const float k = size, inv = 1.0f / atlasSize_;
  float x = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    // Anything outside the baked range, control characters such as a newline included, becomes
    // '?', which also keeps the index below within the table: '?' is 63, so entry 31.
    if (c < char32_t(kFirst) || c >= char32_t(kFirst + kCount)) c = '?';
    const Glyph& g = glyphs[c - kFirst];
    // A space has nothing to draw and only moves x on, so there can be fewer quads than
    // characters.
    if (c != ' ')
      out.push_back({x + g.xoff * k, g.yoff * k, x + g.xoff2 * k, g.yoff2 * k, g.x0 * inv,
                     g.y0 * inv, g.x1 * inv, g.y1 * inv});
    x += g.xadvance * k;
  }
  return out;
}

// Uses the same bake and the same '?' replacement as layout(), so the result equals where its pen
// ends; change both together.
float FontAtlas::width(std::string_view utf8, float size, bool bold) const {
  if (!loaded()) return 0;
  const auto& glyphs = this->glyphs(bold, size);
  float w = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    if (c < char32_t(kFirst) || c >= char32_t(kFirst + kCount)) c = '?';
    w += glyphs[c - kFirst].xadvance;
  }
  return w * size;
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces, or -1 for a byte that cannot
    // start a character.
    int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // Catches a sequence cut off by the end of the text, so the loop below never reads past it;
    // the extra 1 lets a plain ASCII last byte through.
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
      out.push_back('?');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For C3 A9, n is 1 and the mask 0x1f, leaving 3; the loop
    // then makes 3 * 64 + 0x29 = 0xE9.
    char32_t c = n == 0 ? b : (b & (0x3f >> n));
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb >> 6) != 2) ok = false;
      c = (c << 6) | (cb & 0x3f);
    }
    out.push_back(ok ? c : U'?');
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? n + 1 : 1;
  }
  return out;
}

}  // namespace gw

/*
 * Turns rectangles, discs and lines of text into vertices appended to one float array. rect, disc
 * and text each settle a pixel rect, a uv range and a mode number (0, 2 and 1), and quad repeats
 * these per vertex, so different shapes can share the array in the order they were added.
 */
#include "engine/render/ui_batch.h"

#include <algorithm>

#include "engine/render/font_atlas.h"

namespace gw {

void UiBatch::quad(UiRectF r, float u0, float v0, float u1, float v1, Color c, float mode, float p0,
                   float p1, float p2) {
  // Two triangles that share the diagonal from top left to bottom right; the uv tables below
  // follow the same corner order.
  const float xs[6] = {r.x, r.x + r.w, r.x + r.w, r.x, r.x + r.w, r.x};
  const float ys[6] = {r.y, r.y, r.y + r.h, r.y, r.y + r.h, r.y + r.h};
  const float us[6] = {u0, u1, u1, u0, u1, u0};
  const float vs[6] = {v0, v0, v1, v0, v1, v1};
  for (int i = 0; i < 6; ++i)
    vertices_.insert(vertices_.end(),
                     {xs[i], ys[i], us[i], vs[i], c.r, c.g, c.b, c.a, mode, p0, p1, p2});
}

void UiBatch::rect(UiRectF r, Color c, float radius) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  // Corners cannot exceed half the shorter side: a 100 by 20 rect asked for radius 16 gets 10.
  radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
  // uv: pixels from the centre, so the shader can round the corners.
  quad(r, -r.w * 0.5f, -r.h * 0.5f, r.w * 0.5f, r.h * 0.5f, c, 0, radius, r.w * 0.5f, r.h * 0.5f);
}

void UiBatch::disc(UiRectF r, Color c, float ring) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  float d = std::min(r.w, r.h);
  // The largest centred square: in a 100 by 40 rect the disc is 40 wide and starts 30 in.
  UiRectF sq{r.x + (r.w - d) * 0.5f, r.y + (r.h - d) * 0.5f, d, d};
  quad(sq, -1, -1, 1, 1, c, 2, ring, d * 0.5f, 0);
}

void UiBatch::text(const FontAtlas& font, std::string_view s, UiRectF r, float size, Color c,
                   bool bold, TextAlign align) {
  if (!font.loaded() || s.empty() || size <= 0 || c.a <= 0) return;
  float w = font.width(s, size, bold);
  if (w > r.w && w > 0) {  // shrink long texts rather than spill over the rect
    // Takes width as proportional to size: 200 wide in a 100 rect halves the size.
    size *= r.w / w;
    w = r.w;
  }
  float x = align == TextAlign::Left    ? r.x
            : align == TextAlign::Right ? r.x + r.w - w
                                        : r.x + (r.w - w) * 0.5f;
  // Centres ascent plus descent, not the baseline: height 40, ascent 20 and descent 6 put it at
  // 27, leaving 7 above and below.
  float baseline = r.y + (r.h + font.ascent(size) - font.descent(size)) * 0.5f;
  for (const GlyphQuad& g : font.layout(s, size, bold))
    quad({x + g.x0, baseline + g.y0, g.x1 - g.x0, g.y1 - g.y0}, g.s0, g.t0, g.s1, g.t1, c, 1, 0, 0,
         0);
}

}  // namespace gw

#include "engine/ui/layout_check.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace gw {
namespace {

// Less than a pixel of touching edges is rounding, not an overlap.
constexpr float kTolerance = 0.5f;
// Widths are measured or estimated per glyph, without kerning; the renderer fits a text that is
// a hair too wide, so only a clear overflow counts.
constexpr float kWidthSlack = 1.05f;

bool isControl(const SceneObject& o) { return o.getComponent<Button>() || o.getComponent<Slider>(); }

bool isAncestor(const SceneObject* a, const SceneObject* of) {
  for (const SceneObject* p = of->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

bool covers(const ScreenRect& outer, const ScreenRect& inner) {
  return outer.x <= inner.x + kTolerance && outer.y <= inner.y + kTolerance &&
         outer.x + outer.w >= inner.x + inner.w - kTolerance &&
         outer.y + outer.h >= inner.y + inner.h - kTolerance;
}

bool overlap(const ScreenRect& p, const ScreenRect& q) {
  float ow = std::min(p.x + p.w, q.x + q.w) - std::max(p.x, q.x);
  float oh = std::min(p.y + p.h, q.y + q.h) - std::max(p.y, q.y);
  return ow > kTolerance && oh > kTolerance;
}

bool blocks(const SceneObject& o) {
  if (isControl(o)) return true;
  const Image* img = o.getComponent<Image>();
  return img && img->enabled() && img->blocksPointer;
}

std::string describeRect(const ScreenRect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.w, r.h);
  return buf;
}

std::string screenName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

float estimatedTextWidth(std::string_view text, float size, bool bold) {
  float em = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation bytes add no glyph
    if (c == ' ') em += 0.32f;
    else if (c >= 'A' && c <= 'Z') em += c == 'I' ? 0.3f : (c == 'M' || c == 'W') ? 0.86f : 0.7f;
    else if (c >= '0' && c <= '9') em += 0.64f;
    else if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':' || c == '!' ||
             c == '\'')
      em += 0.3f;
    else if (c == 'm' || c == 'w') em += 0.9f;
    else em += 0.58f;
  }
  return em * size * (bold ? 1.08f : 1.0f);
}

std::vector<LayoutFinding> checkLayout(const Engine& engine, int screenW, int screenH,
                                       const TextWidthFn& width) {
  std::vector<UiElement> all = layoutUi(engine, screenW, screenH);
  std::vector<LayoutFinding> out;
  const std::string screen = screenName(screenW, screenH);

  // Hidden: something drawn later that takes the pointer (a panel, a shade) covers it whole.
  auto hidden = [&](size_t i, const ScreenRect& r) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      const SceneObject& above = *all[j].object;
      if (isAncestor(all[i].object, &above) || !blocks(above)) continue;
      if (covers(all[j].rect, r)) return true;
    }
    return false;
  };
  std::vector<size_t> controls;
  for (size_t i = 0; i < all.size(); ++i) {
    const UiElement& e = all[i];
    if (!isControl(*e.object) || e.rect.w <= 0 || e.rect.h <= 0) continue;
    // Parts of a control (a slider's handle, a button's icon button) belong to it.
    bool part = false;
    for (size_t c : controls) part = part || isAncestor(all[c].object, e.object);
    if (!part && !hidden(i, e.rect)) controls.push_back(i);
  }
  for (size_t a = 0; a < controls.size(); ++a)
    for (size_t b = a + 1; b < controls.size(); ++b) {
      const ScreenRect& p = all[controls[a]].rect;
      const ScreenRect& q = all[controls[b]].rect;
      if (!overlap(p, q)) continue;
      SceneObject* first = all[controls[a]].object;
      SceneObject* second = all[controls[b]].object;
      out.push_back({LayoutFinding::Kind::Overlap, first, second,
                     screen + ": '" + first->path() + "' " + describeRect(p) + " overlaps '" +
                         second->path() + "' " + describeRect(q)});
    }

  // Where each live text's glyphs land: the renderer fits the width and centres the line.
  struct Drawn {
    SceneObject* object;
    ScreenRect ink;
  };
  std::vector<Drawn> texts;
  for (size_t i = 0; i < all.size(); ++i) {
    const UiElement& e = all[i];
    const Text* t = e.object->getComponent<Text>();
    if (!t || !t->enabled() || t->text.empty() || t->color.a <= 0) continue;
    float size = t->fontSize * e.scale;
    float w = width(t->text, size, t->bold);
    float inkW = std::min(w, e.rect.w);
    float x = t->alignment == TextAlign::Left    ? e.rect.x
              : t->alignment == TextAlign::Right ? e.rect.x + e.rect.w - inkW
                                                 : e.rect.x + (e.rect.w - inkW) * 0.5f;
    float inkH = std::min(size, e.rect.h);
    ScreenRect ink{x, e.rect.y + (e.rect.h - inkH) * 0.5f, inkW, inkH};
    if (hidden(i, ink)) continue;
    texts.push_back({e.object, ink});
    std::string why;
    if (size > e.rect.h + kTolerance) why = "is taller than";
    else if (w > e.rect.w * kWidthSlack + kTolerance) why = "is wider than";
    if (!why.empty()) {
      char dims[64];
      std::snprintf(dims, sizeof dims, " (%.0fx%.0f in ", w, size);
      out.push_back({LayoutFinding::Kind::TextOverflow, e.object, nullptr,
                     screen + ": text '" + t->text + "' of '" + e.object->path() + "' " + why +
                         " its box" + dims + describeRect(e.rect) + ")"});
    }
  }
  for (size_t a = 0; a < texts.size(); ++a)
    for (size_t b = a + 1; b < texts.size(); ++b) {
      if (!overlap(texts[a].ink, texts[b].ink)) continue;
      out.push_back({LayoutFinding::Kind::TextOverText, texts[a].object, texts[b].object,
                     screen + ": text of '" + texts[a].object->path() + "' " +
                         describeRect(texts[a].ink) + " runs into text of '" +
                         texts[b].object->path() + "' " + describeRect(texts[b].ink)});
    }
  return out;
}

}  // namespace gw

#include "engine/ui/layout_check.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/keep_clear.h"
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

bool isControl(const SceneObject& o) {
  return o.getComponent<Button>() || o.getComponent<Slider>();
}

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

// Inside a button or a slider: its label, icon or handle.
bool insideControl(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (isControl(*p)) return true;
  return false;
}

bool drawsImage(const SceneObject& o) {
  const Image* img = o.getComponent<Image>();
  return img && img->enabled() && img->color.a > 0 && img->fillAmount > 0;
}

bool blocks(const SceneObject& o) {
  if (isControl(o)) return true;
  const Image* img = o.getComponent<Image>();
  return img && img->enabled() && img->blocksPointer;
}

ScreenRect clip(const ScreenRect& r, const ScreenRect& to) {
  float x0 = std::max(r.x, to.x), y0 = std::max(r.y, to.y);
  float x1 = std::min(r.x + r.w, to.x + to.w), y1 = std::min(r.y + r.h, to.y + to.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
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
    if (c == ' ')
      em += 0.32f;
    else if (c >= 'A' && c <= 'Z')
      em += c == 'I' ? 0.3f : (c == 'M' || c == 'W') ? 0.86f : 0.7f;
    else if (c >= '0' && c <= '9')
      em += 0.64f;
    else if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':' || c == '!' ||
             c == '\'')
      em += 0.3f;
    else if (c == 'm' || c == 'w')
      em += 0.9f;
    else
      em += 0.58f;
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
  const ScreenRect whole{0, 0, static_cast<float>(screenW), static_cast<float>(screenH)};
  for (size_t c : controls)
    if (!covers(whole, all[c].rect))
      out.push_back({LayoutFinding::Kind::OffScreen, all[c].object, nullptr,
                     screen + ": '" + all[c].object->path() + "' " + describeRect(all[c].rect) +
                         " runs off the screen"});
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
  // What each element puts on screen (its rect, a text its ink), unless something covers it.
  std::vector<std::optional<ScreenRect>> drawn(all.size());
  for (size_t c : controls) drawn[c] = all[c].rect;
  for (size_t i = 0; i < all.size(); ++i)
    if (!isControl(*all[i].object) && drawsImage(*all[i].object) && !hidden(i, all[i].rect))
      drawn[i] = all[i].rect;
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
    if (!drawn[i]) drawn[i] = ink;
    std::string why;
    if (size > e.rect.h + kTolerance)
      why = "is taller than";
    else if (w > e.rect.w * kWidthSlack + kTolerance)
      why = "is wider than";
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

  // Parts lie inside what they belong to; a panel behind a box, or a shade over it, covers it
  // whole. Anything else that overlaps it sits partly under or over it.
  auto partly = [&](size_t box, size_t j, LayoutFinding::Kind kind, const char* what) {
    const ScreenRect r = clip(all[box].rect, whole);  // what is off the screen is reported above
    if (j == box || !drawn[j] || isAncestor(all[box].object, all[j].object)) return;
    if (!overlap(*drawn[j], r) || covers(*drawn[j], r)) return;
    out.push_back({kind, all[j].object, all[box].object,
                   screen + ": '" + all[j].object->path() + "' " + describeRect(*drawn[j]) +
                       (j < box ? " sits partly under " : " lies over part of ") + what + " '" +
                       all[box].object->path() + "' " + describeRect(r)});
  };
  for (size_t k = 0; k < all.size(); ++k) {
    if (!all[k].object->getComponent<KeepClear>() || hidden(k, all[k].rect)) continue;
    for (size_t j = 0; j < all.size(); ++j)
      partly(k, j, LayoutFinding::Kind::OnKeepClear, "the clear box");
  }
  // Controls over controls are overlaps (above); here the images and texts that are no part of
  // any control.
  for (size_t c : controls)
    for (size_t j = 0; j < all.size(); ++j)
      if (!isControl(*all[j].object) && !insideControl(*all[j].object))
        partly(c, j, LayoutFinding::Kind::OnControl, "control");
  return out;
}

}  // namespace gw

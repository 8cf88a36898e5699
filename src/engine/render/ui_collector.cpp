/*
 * Walks the laid-out UI elements once and adds quads for each, so a later element draws over an
 * earlier one. Within one object the image or bare button goes first, then the slider, then the
 * text, which puts a label on top of its background. A button's state changes only the tint of
 * that background. Rects arrive in screen pixels, while font size and corner radius are scaled
 * here.
 */
#include "engine/render/ui_collector.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/font_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace gw {
namespace {

UiRectF toRect(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }

Color scaled(Color c, float k, float alpha = 1) { return {c.r * k, c.g * k, c.b * k, c.a * alpha}; }

Color greyed(Color c) {
  float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  // Brightness is squeezed into 0.1..0.9, so black and white both turn grey.
  return {l * 0.8f + 0.1f, l * 0.8f + 0.1f, l * 0.8f + 0.1f, c.a * 0.7f};
}

// How a button looks now: normal, pressed (darker) or disabled (grey).
Color buttonTint(const Button* b, Color c) {
  if (!b) return c;
  // Tested before the press, so a button disabled while held shows grey, not dark.
  if (!b->interactable || !b->enabled()) return greyed(c);
  if (b->pressed()) return scaled(c, 0.72f);
  return c;
}

// The part of r that a fill amount shows: from the left, or from the bottom.
UiRectF filled(UiRectF r, const Image& img) {
  float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (img.fillHorizontal) {
    r.w *= f;
  } else {
    // With y down, filling from the bottom moves the top edge: height 100 at 0.25 starts 75 lower
    // and is 25 high.
    r.y += r.h * (1 - f);
    r.h *= f;
  }
  return r;
}

void drawSprite(UiBatch& out, const std::string& sprite, UiRectF r, Color c, float radius) {
  if (sprite == "round") {
    out.disc(r, c);
  } else if (sprite == "coin") {
    out.disc(r, c);
    // The inner ring sits 18% in on each side: a 50 pixel coin gets a 32 pixel ring.
    float inset = std::min(r.w, r.h) * 0.18f;
    out.disc({r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset}, scaled(c, 0.75f), 0.22f);
  } else if (sprite == "lock") {
    // Shackle above, body below.
    float s = std::min(r.w, r.h);
    UiRectF sq{r.x + (r.w - s) * 0.5f, r.y + (r.h - s) * 0.5f, s, s};
    // In a 100 pixel square the ring spans 5 to 61 down and the body 40 to 95, so the body covers
    // the ring's lower part and leaves an arch.
    out.disc({sq.x + s * 0.22f, sq.y + s * 0.05f, s * 0.56f, s * 0.56f}, c, 0.3f);
    out.rect({sq.x + s * 0.12f, sq.y + s * 0.4f, s * 0.76f, s * 0.55f}, c, s * 0.08f);
  } else {
    out.rect(r, c, radius);
  }
}

void drawSlider(UiBatch& out, const Slider& s, UiRectF r) {
  float t = s.normalizedValue();
  // Keeps the track at least 4 pixels thick on very low sliders.
  float trackH = std::max(4.0f, r.h * 0.35f);
  UiRectF track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
  Color bg = s.backgroundColor, fill = s.fillColor;
  if (!s.interactable) {
    bg = greyed(bg);
    fill = greyed(fill);
  }
  out.rect(track, bg, trackH * 0.5f);
  out.rect({track.x, track.y, track.w * t, track.h}, fill, trackH * 0.5f);
  float knob = r.h;
  // The knob is centred on the value, so at either end half of it reaches past the rect.
  out.disc({r.x + r.w * t - knob * 0.5f, r.y, knob, knob}, {0.96f, 0.96f, 0.96f, fill.a});
}

}  // namespace

void collectUi(const Engine& engine, int width, int height, const FontAtlas& font, UiBatch& out) {
  for (const UiElement& el : layoutUi(engine, width, height)) {
    SceneObject& o = *el.object;
    UiRectF r = toRect(el.rect);
    const Button* button = o.getComponent<Button>();
    const float radius = button ? 10 * el.scale : 0;
    // A disabled Image counts as none, so its button falls through to the plain rectangle below.
    if (const Image* img = o.getComponent<Image>(); img && img->enabled())
      drawSprite(out, img->sprite, filled(r, *img), buttonTint(button, img->color), radius);
    else if (button)  // a button without a background still shows where it is
      out.rect(r, buttonTint(button, {0.95f, 0.95f, 0.95f, 1}), radius);
    if (const Slider* s = o.getComponent<Slider>(); s && s->enabled()) drawSlider(out, *s, r);
    if (const Text* t = o.getComponent<Text>(); t && t->enabled())
      out.text(font, t->text, r, t->fontSize * el.scale, t->color, t->bold, t->alignment);
  }
}

}  // namespace gw

/*
 * Turns anchors, pivots and canvas units into screen pixels, and finds what lies under the
 * pointer. Two paths share UiRect::layout: screenRectOf walks up from one object, while layoutUi
 * walks down from each outermost canvas and lists elements in drawing order. pointerTargetAt reads
 * that list backwards, and hitTest and sliderAt climb from its result to a control. Both paths
 * must treat a canvas alike, or an object's rect would differ from where it is drawn.
 */
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace gw {

void FieldCodec<UiAnchors>::load(UiAnchors& out, const JsonValue& j, LoadContext&) {
  if (j.is_array()) {
    // A single point gives a span of zero, so the rect's size comes from `size` alone.
    out.min = out.max = vec2FromJson(j);
    return;
  }
  // The size test also rejects unknown extra keys, such as a misspelt one beside min and max.
  if (!j.is_object() || !j.contains("min") || !j.contains("max") || j.size() != 2)
    throw FieldError("expected [x, y] or {\"min\": [x, y], \"max\": [x, y]}, got " + detail::excerptOf(j));
  out.min = vec2FromJson(j["min"]);
  out.max = vec2FromJson(j["max"]);
}

Value FieldCodec<UiAnchors>::read(const UiAnchors& a) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%g %g %g %g", double(a.min.x), double(a.min.y), double(a.max.x),
                double(a.max.y));
  return std::string(buf);
}

namespace {
void checkRect(const UiRect& r) {
  if (r.anchor.min.x > r.anchor.max.x || r.anchor.min.y > r.anchor.max.y)
    throw FieldError("anchor: min is beyond max");
}
}  // namespace

void UiRect::describe(TypeBuilder& t) {
  t.field("anchor", &UiRect::anchor)
      .field("pivot", &UiRect::pivot)
      .field("offset", &UiRect::offset)
      .field("size", &UiRect::size)
      .validate(&checkRect);
}

// Example: parent 1920x1080 at the origin, scale 2, anchor and pivot (0.5, 1), offset (0, -20),
// size (200, 60). The rect is 400x120, its pivot lands on (960, 1040), and its corner is (760,
// 920).
ScreenRect UiRect::layout(const ScreenRect& parent, float scale) const {
  float spanW = (anchor.max.x - anchor.min.x) * parent.w;
  float spanH = (anchor.max.y - anchor.min.y) * parent.h;
  float w = std::max(0.0f, spanW + size.x * scale);
  float h = std::max(0.0f, spanH + size.y * scale);
  // The pivot sits at its own point of the anchor span, moved by the offset.
  float px = parent.x + anchor.min.x * parent.w + pivot.x * spanW + offset.x * scale;
  float py = parent.y + anchor.min.y * parent.h + pivot.y * spanH + offset.y * scale;
  return {px - pivot.x * w, py - pivot.y * h, w, h};
}

namespace {

// At least one pixel each way, so a zero or negative screen size still gives a rect with an area.
ScreenRect fullScreen(int w, int h) { return {0, 0, float(std::max(w, 1)), float(std::max(h, 1))}; }

// Rect and scale of an object's parent space, walking up to the nearest canvas.
ScreenRect parentSpace(const SceneObject* o, int w, int h, float& scale) {
  if (!o) {
    scale = 1;
    return fullScreen(w, h);
  }
  if (auto* c = o->getComponent<Canvas>()) {
    scale = c->scaleFor(w, h);
    return fullScreen(w, h);
  }
  // The recursion must come first: it sets the scale that this object's own layout uses.
  ScreenRect p = parentSpace(o->parent(), w, h, scale);
  if (auto* r = o->getComponent<UiRect>()) return r->layout(p, scale);
  return p;
}

struct Screen {
  int w, h;
};

// A canvas always covers the whole screen and sets the scale of everything below it.
void layoutTree(SceneObject& o, const ScreenRect& parent, float scale, Screen s,
                std::vector<UiElement>& out) {
  // Returning here drops the whole subtree, so children of an inactive or destroyed object are not
  // listed.
  if (!o.activeInHierarchy() || o.destroyed()) return;
  ScreenRect here = parent;
  const UiRect* r = o.getComponent<UiRect>();
  if (auto* c = o.getComponent<Canvas>()) {
    scale = c->scaleFor(s.w, s.h);
    here = fullScreen(s.w, s.h);
  } else if (r) {
    here = r->layout(parent, scale);
  }
  // Objects without a UiRect add no element but still hand their parent's rect on to their
  // children.
  if (r) out.push_back({&o, here, scale});
  for (SceneObject* ch : o.children()) layoutTree(*ch, here, scale, s, out);
}

// A button or slider blocks even when it is not interactable, so a locked control still covers
// what lies below it.
bool blocksPointer(const SceneObject& o) {
  if (o.getComponent<Button>() || o.getComponent<Slider>()) return true;
  const Image* img = o.getComponent<Image>();
  return img && img->enabled() && img->blocksPointer;
}

template <class T>
T* nearestLive(SceneObject* o) {
  for (; o; o = o->parent())
    if (T* t = o->getComponent<T>(); t && o->activeInHierarchy()) return t;
  return nullptr;
}

}  // namespace

// Does not test whether the object is active, so a hidden object gets a rect too.
std::optional<ScreenRect> screenRectOf(const SceneObject& o, int screenW, int screenH) {
  if (o.getComponent<Canvas>()) return fullScreen(screenW, screenH);
  const UiRect* r = o.getComponent<UiRect>();
  if (!r) return std::nullopt;
  float scale = 1;
  ScreenRect p = parentSpace(o.parent(), screenW, screenH, scale);
  return r->layout(p, scale);
}

std::vector<UiElement> layoutUi(const Engine& engine, int screenW, int screenH) {
  std::vector<Canvas*> canvases;
  for (auto& o : engine.objects()) {
    if (!o->activeInHierarchy() || o->destroyed()) continue;
    Canvas* c = o->getComponent<Canvas>();
    if (!c || !c->enabled()) continue;
    // A canvas inside another canvas's tree is drawn with that tree.
    bool nested = false;
    for (SceneObject* p = o->parent(); p && !nested; p = p->parent())
      nested = p->getComponent<Canvas>();
    if (!nested) canvases.push_back(c);
  }
  // Stable, so canvases with equal sortOrder keep the engine's object order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiElement> out;
  for (Canvas* c : canvases)
    layoutTree(c->object(), fullScreen(screenW, screenH), 1, {screenW, screenH}, out);
  return out;
}

SceneObject* pointerTargetAt(const Engine& engine, float x, float y, int screenW, int screenH) {
  std::vector<UiElement> all = layoutUi(engine, screenW, screenH);
  // Later elements are drawn on top, so the first hit from the back is the topmost one.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->rect.contains(x, y) && blocksPointer(*it->object)) return it->object;
  return nullptr;
}

Button* hitTest(const Engine& engine, float x, float y, int screenW, int screenH) {
  // The search goes up through the target's parents and not to elements beneath it, so a blocking
  // image outside any button gives null.
  return nearestLive<Button>(pointerTargetAt(engine, x, y, screenW, screenH));
}

Slider* sliderAt(const Engine& engine, float x, float y, int screenW, int screenH) {
  Slider* s = nearestLive<Slider>(pointerTargetAt(engine, x, y, screenW, screenH));
  // Tested after the nearest slider is chosen, so a locked slider gives null and no slider further
  // up is tried.
  return s && s->interactable && s->enabled() ? s : nullptr;
}

GW_COMPONENT(UiRect);

}  // namespace gw

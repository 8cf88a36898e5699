#pragma once
// Rectangles of the on-screen UI and where they land on a screen.
//
// Coordinates: (0, 0) is the top-left corner and y grows downwards, both for anchors and
// pivots (0..1 of the parent rect) and for offsets and sizes (canvas units).
//
//   { "type": "UiRect", "anchor": [0.5, 1], "pivot": [0.5, 1], "offset": [0, -20],
//     "size": [200, 60] }
//   { "type": "UiRect", "anchor": {"min": [0, 0], "max": [1, 1]} }     (stretch to parent)
//
// With a single anchor point, `size` is the rect's size. With stretched anchors, the rect
// spans the anchors and `size` is added to that span (negative shrinks it).
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace gw {

class TypeBuilder;
class Engine;
class Button;
class Slider;
class Canvas;

struct UiAnchors {
  Vec2 min{0.5f, 0.5f};
  Vec2 max{0.5f, 0.5f};
  bool operator==(const UiAnchors&) const = default;
};

template <>
struct FieldCodec<UiAnchors> : ValueCodec {
  static const char* typeName() { return "anchor"; }
  // [x, y] for one point, or {"min": [x, y], "max": [x, y]}.
  static void load(UiAnchors& out, const JsonValue& j, LoadContext& ctx);
  static Value read(const UiAnchors& a);
  static SceneObject* objectAt(const UiAnchors&, size_t) { return nullptr; }
};

// A rectangle in screen pixels, top-left origin.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  bool operator==(const ScreenRect&) const = default;
};

class UiRect : public Component {
 public:
  static void describe(TypeBuilder& t);

  UiAnchors anchor;
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100, 100};

  // Places this rect inside its parent's rect; `scale` is screen pixels per canvas unit.
  ScreenRect layout(const ScreenRect& parent, float scale) const;
};

// The screen rectangle of an object that carries a UiRect, for a screen of that size: parents
// without a UiRect are passed through, the nearest Canvas above gives the scale (no canvas:
// the whole screen at scale 1); a Canvas covers the screen. Empty for any other object.
std::optional<ScreenRect> screenRectOf(const SceneObject& o, int screenW, int screenH);

// One live UI object as the renderer draws it.
struct UiElement {
  SceneObject* object = nullptr;
  ScreenRect rect;
  float scale = 1;  // screen pixels per canvas unit (font sizes scale with it)
};

// Every live object with a UiRect under a live, enabled Canvas, in drawing order: canvases by
// sort order, then each tree depth first, parents before children, earlier siblings first.
std::vector<UiElement> layoutUi(const Engine& engine, int screenW, int screenH);

// The object that takes a pointer at (x, y): the topmost live element that blocks pointers
// (a Button, a Slider, or an enabled Image whose `blocksPointer` is set). A panel over a button
// hides it from the pointer.
SceneObject* pointerTargetAt(const Engine& engine, float x, float y, int screenW, int screenH);

// The button under a point: the pointer target's own Button or its nearest ancestor's, live,
// interactable or not (a tap on a locked button still reaches its tap-while-locked bindings).
Button* hitTest(const Engine& engine, float x, float y, int screenW, int screenH);
// The same for sliders, which only take the pointer while interactable and enabled.
Slider* sliderAt(const Engine& engine, float x, float y, int screenW, int screenH);

}  // namespace gw

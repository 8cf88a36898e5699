#pragma once
// Checks what a player would see at one screen size: controls the pointer can reach lying over
// each other, texts too big for their boxes, and texts written over texts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Engine;
class SceneObject;

struct LayoutFinding {
  enum class Kind { Overlap, TextOverflow, TextOverText };
  Kind kind;
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;  // the other control or text of an overlap
  std::string message;            // names the objects, the screen size and by how much
};

// Width in pixels of one line of text at a pixel size.
using TextWidthFn = std::function<float(std::string_view text, float size, bool bold)>;

// A close estimate of the UI font's widths, for runs without the font at hand.
float estimatedTextWidth(std::string_view text, float size, bool bold);

// Findings for a screen of that size: every pair of live, visible buttons and sliders whose rects
// overlap (a control and its own parts are one control; a control that a panel drawn above it
// covers whole is not visible), every live text taller or wider than its rect, and every two
// live texts whose lines run into each other.
std::vector<LayoutFinding> checkLayout(const Engine& engine, int screenW, int screenH,
                                       const TextWidthFn& width = estimatedTextWidth);

}  // namespace gw

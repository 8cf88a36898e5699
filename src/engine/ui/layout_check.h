#pragma once
// Checks what a player would see at one screen size: controls the pointer can reach lying over
// each other or off the screen, texts too big for their boxes, texts written over texts, anything
// that sits under or over a box that must stay clear (the coin box), and images or texts that lie
// partly under or over a control.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Engine;
class SceneObject;

struct LayoutFinding {
  enum class Kind { Overlap, OffScreen, TextOverflow, TextOverText, OnKeepClear, OnControl };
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
// covers whole is not visible), every visible control that runs off the screen, every live text
// taller or wider than its rect, and every two live texts whose lines run into each other; every
// drawn image, text or control that overlaps a KeepClear box without being part of it or lying
// behind (or over) it whole; and every drawn image or text, not part of a control, that overlaps a
// control without lying behind it whole (a panel or frame that holds the control is fine, a gauge
// half under a button is not).
std::vector<LayoutFinding> checkLayout(const Engine& engine, int screenW, int screenH,
                                       const TextWidthFn& width = estimatedTextWidth);

}  // namespace gw

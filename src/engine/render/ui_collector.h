#pragma once
// The UI part of a frame: every live canvas's panels, buttons, texts, sliders and images as
// quads, in drawing order.
#include "engine/render/ui_batch.h"

namespace gw {

class Engine;
class FontAtlas;

void collectUi(const Engine& engine, int width, int height, const FontAtlas& font, UiBatch& out);

}  // namespace gw

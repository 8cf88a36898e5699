#pragma once
// Renders the engine's current scene with the current GL context: gathers the draw list from
// the live components, then draws it. Used by the window, the captures and the benchmarks.
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl_renderer.h"

namespace gw {

class Engine;

class FrameRenderer {
 public:
  // False (with the reason) when the shaders cannot be built. A missing font is not fatal: it
  // is logged once and the UI is drawn without text.
  bool init(const gl::Api& gl, std::string& error);
  // Draws into the bound framebuffer of this size.
  void render(Engine& engine, int width, int height);
  const DrawList& lastFrame() const { return frame_; }
  const RenderStats& stats() const { return gl_.stats(); }
  const FontAtlas& font() const { return font_; }
  MeshLibrary& meshes() { return meshes_; }

 private:
  FontAtlas font_;
  MeshLibrary meshes_;
  GlRenderer gl_;
  DrawList frame_;
};

// Fills `out` from the live scene: the camera of highest depth, the renderers, the playing
// particle systems and every live canvas (laid out for this screen size). Built shapes come
// from `library` (made there on first use); without one they are not drawn.
void collectFrame(Engine& engine, int width, int height, const FontAtlas& font, DrawList& out,
                  MeshLibrary* library = nullptr);

}  // namespace gw

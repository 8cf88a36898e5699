#pragma once
// What one frame draws, gathered from the scene before any GL call: the view, the shapes, the
// particle billboards and the UI quads. Keeps the GL side independent of the components and
// lets tests build a frame by hand.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_library.h"
#include "engine/render/ui_batch.h"

namespace gw {

// Procedural surface patterns the materials name.
enum class Pattern {
  None, Stripes, Checker, Tread, Road, Grass, Sand, Dirt, Gravel, Asphalt, Concrete, Hazard,
  Glow,  // lit by nothing: lamps, lenses, lit windows
};
// Unknown names draw plain (so a typo shows as a flat colour, not a crash).
Pattern patternFromName(std::string_view name);

struct ViewSetup {
  bool hasCamera = false;  // no live camera: only the clear colour and the UI
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;  // vertical, degrees
  float lensShift = 0;     // the picture's middle above the view's axis (see Camera::keepVerticals)
  float nearClip = 0.3f, farClip = 1000;
  Color clearColor{0.53f, 0.72f, 0.9f, 1};
  Vec3 lightDirection{0.3f, -0.8f, 0.5f};  // the way the light travels
  Color lightColor{1, 0.97f, 0.9f, 1};
  float lightIntensity = 1;
  Color ambient{0.35f, 0.35f, 0.4f, 1};
  bool shadows = true;  // the sun casts shadows (when it shines down at all)
};

// A lamp: all round, or a cone along `direction` (headlights, floodlights).
struct LocalLightDraw {
  Vec3 position;
  Vec3 direction{0, 0, 1};
  Color color;  // times the intensity
  float range = 10;
  bool spot = false;
  float cosOuter = 0.7f, cosInner = 0.85f;  // of the cone's half angles
};

struct MeshDraw {
  Shape shape = Shape::Box;
  Mat4 model;          // the object's world matrix
  Vec3 size{1, 1, 1};  // scales a unit shape; 1 for a built mesh made to measure
  Color color;
  Pattern pattern = Pattern::None;
  float offsetX = 0, offsetY = 0;
  float tilingX = 1, tilingY = 1;
  int builtMesh = -1;  // the library's mesh of a Shape::Built
  float radius = 0;    // a built mesh's bounding sphere about its origin
};

struct ParticleDraw {
  Vec3 position;
  float size = 0.2f;
  Color color;
};

struct DrawList {
  ViewSetup view;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleDraw> particles;
  std::vector<LocalLightDraw> lights;  // nearest the camera first, at most kMaxLocalLights
  UiBatch ui;
  const MeshLibrary* library = nullptr;  // where the built meshes come from
  static constexpr size_t kMaxLocalLights = 8;
  void clear() {
    view = {};
    meshes.clear();
    lights.clear();
    particles.clear();
    ui.clear();
    library = nullptr;
  }
};

// Projection helpers shared by the renderer and the hit tests of tests.
// `shift` moves the picture's middle above the view's axis (ViewSetup::lensShift).
Mat4 perspective(float fovDeg, float aspect, float nearClip, float farClip, float shift = 0);
Mat4 viewMatrix(Vec3 position, const Quat& rotation);

}  // namespace gw

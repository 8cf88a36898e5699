/*
 * Turns the live scene into the draw list of one frame. The camera and main light fill the view
 * first, then a walk over active objects appends meshes, particles and lamps, and the UI comes
 * last. Lamps are ranked by distance to the view position, so the camera must be set before that
 * step. Without a camera the walk is skipped but the UI is still collected. Nothing here clears
 * the list, so entries add to what the caller passes in.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/ui_collector.h"

namespace gw {
namespace {

constexpr int kMaxParticlesPerSystem = 64;

// Maps an index and a salt to a repeatable value in 0..1, both ends included, from the low 24 bits
// of the hash. The unsigned products wrap by design; different salts give one particle separate
// values for x and z.
float hash01(int i, int salt) {
  unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return float(h & 0xffffff) / float(0xffffff);
}

void addMesh(const MeshRenderer& r, MeshLibrary* library, DrawList& out) {
  MeshDraw d;
  d.shape = unitShapeOf(r.shape);
  d.model = r.object().worldMatrix();
  d.size = r.size;
  if (r.madeToMeasure()) {
    // A made-to-measure mesh exists only through the library, so without one, or with a negative
    // id, the renderer draws nothing.
    if (!library) return;
    d.builtMesh = library->idFor(r);
    if (d.builtMesh < 0) return;
    d.shape = Shape::Built;
    if (!r.scaledWhenDrawn()) d.size = {1, 1, 1};
    d.radius = library->entry(d.builtMesh).radius;
  }
  if (const Material* m = r.firstMaterial()) {
    d.color = m->color;
    // The tint multiplies alpha too: 0.5 times 0.5 gives 0.25, and a zero in either drops the mesh
    // below.
    if (m->hasColor("_TintColor")) {
      Color t = m->getColor("_TintColor");
      d.color = {d.color.r * t.r, d.color.g * t.g, d.color.b * t.b, d.color.a * t.a};
    }
    d.pattern = patternFromName(m->texture);
    Vec2 off = m->textureOffset();
    d.offsetX = off.x;
    d.offsetY = off.y;
    d.tilingX = m->tiling.x;
    d.tilingY = m->tiling.y;
  }
  if (d.color.a <= 0) return;
  out.meshes.push_back(d);
}

// A fountain of soft discs that rise and fade; its look follows only the play time, so
// captures are repeatable.
void addParticles(const ParticleSystem& p, DrawList& out) {
  // Rate times lifetime is how many are alive at once: 10 a second for 2 seconds gives 20, while
  // 100 a second is capped at 64. The minimum of 1 keeps the division by `n` valid.
  int n = std::clamp(int(p.rate * p.lifetime), 1, kMaxParticlesPerSystem);
  float life = std::max(p.lifetime, 0.05f);
  Vec3 origin = p.object().position();
  Quat rot = p.object().rotation();
  for (int i = 0; i < n; ++i) {
    // Particles are spaced evenly through one lifetime and wrap round, with age in 0..1. With life
    // 2, n 4 and play time 0.3, the ages are 0.15, 0.4, 0.65 and 0.9; only the first has been
    // emitted, as the others would need at least 0.8 seconds of play.
    float age = std::fmod(p.playTime() + life * float(i) / float(n), life) / life;
    if (p.playTime() < age * life) continue;  // not emitted yet
    Vec3 spread{hash01(i, 1) - 0.5f, 1, hash01(i, 2) - 0.5f};
    // Sideways parts reach at most 0.3 against 1 upwards, so the particles leave in a narrow spray
    // around the object's own up axis.
    Vec3 dir = rot.rotate(Vec3{spread.x * 0.6f, 1, spread.z * 0.6f}.normalized());
    Color c = p.startColor;
    c.a *= 1 - age;
    out.particles.push_back({origin + dir * (p.speed * life * age), 0.25f + 0.5f * age, c});
  }
}

void addLamp(const Light& l, DrawList& out) {
  if (l.intensity <= 0) return;
  LocalLightDraw d;
  d.position = l.object().position();
  d.direction = l.object().rotation().forward();
  d.color = {l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 1};
  d.range = l.range;
  d.spot = l.spot();
  // `spotAngle` is the full cone in degrees. For 60, the outer edge lies at 30 degrees (cosine
  // about 0.87) and the inner at 21 (about 0.93), so cosInner is the larger.
  float half = l.spotAngle * 0.5f * kDegToRad;
  d.cosOuter = std::cos(half);
  d.cosInner = std::cos(half * 0.7f);
  out.lights.push_back(d);
}

// The shader takes a few lamps: those whose light comes nearest the camera.
void keepNearestLamps(DrawList& out) {
  Vec3 eye = out.view.position;
  // Distance to the edge of the lamp's range, negative when the camera is inside it. A lamp 10
  // away with range 8 scores 2 and beats one 5 away with range 1, which scores 4.
  auto reach = [&](const LocalLightDraw& l) { return (l.position - eye).length() - l.range; };
  // A stable sort keeps ties in scene order, so equal lamps don't trade places between frames.
  std::stable_sort(out.lights.begin(), out.lights.end(),
                   [&](const auto& a, const auto& b) { return reach(a) < reach(b); });
  if (out.lights.size() > DrawList::kMaxLocalLights) out.lights.resize(DrawList::kMaxLocalLights);
}

}  // namespace

void collectFrame(Engine& engine, int width, int height, const FontAtlas& font, DrawList& out,
                  MeshLibrary* library) {
  out.library = library;
  if (const Camera* cam = activeCamera(engine)) {
    ViewSetup& v = out.view;
    v.hasCamera = true;
    v.position = cam->object().position();
    const CameraLens lens = cameraLens(*cam);
    v.rotation = lens.rotation;
    v.lensShift = lens.shift;
    // These limits keep the projection from degenerating: near and far clips both 0 become 0.01
    // and 0.11.
    v.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
    v.nearClip = std::max(cam->nearClip, 0.01f);
    v.farClip = std::max(cam->farClip, v.nearClip + 0.1f);
    v.clearColor = cam->clearColor;
  }
  if (const Light* l = mainLight(engine)) {
    out.view.lightDirection = l->object().rotation().forward();
    out.view.lightColor = l->color;
    out.view.lightIntensity = l->intensity;
    out.view.ambient = l->ambient;
  }
  if (out.view.hasCamera) {
    for (const auto& o : engine.objects()) {
      if (!o->activeInHierarchy() || o->destroyed()) continue;
      for (const auto& c : o->components()) {
        if (!c->enabled() || c->destroyed()) continue;
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()))
          addMesh(*r, library, out);
        else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get()); p && p->isPlaying())
          addParticles(*p, out);
        else if (auto* l = dynamic_cast<const Light*>(c.get()); l && !l->directional())
          addLamp(*l, out);
      }
    }
    keepNearestLamps(out);
  }
  collectUi(engine, width, height, font, out.ui);
}

}  // namespace gw

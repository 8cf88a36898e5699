/*
 * Fades alpha linearly over game time, in two ways. The tint fade begins at onStart and runs once;
 * the checkpoint fade waits in onFrame until the checkpoint's box collider is disabled, then ends
 * by hiding the checkpoint. Both take their starting alpha in onStart and rely on the duration
 * check, since they divide by fadeDuration.
 */
#include "vehicles/fades.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"

namespace gw {
namespace {
void checkDuration(float d) {
  // The negated test refuses NaN along with zero and negatives.
  if (!(d > 0)) throw FieldError("fadeDuration: must be above 0 seconds");
}
}  // namespace

void TintColorFade::describe(TypeBuilder& t) {
  t.field("fadeDuration", &TintColorFade::fadeDuration).validate(+[](const TintColorFade& c) {
    checkDuration(c.fadeDuration);
  });
}

void TintColorFade::onStart() {
  MeshRenderer* r = getComponent<MeshRenderer>();
  if (!r) {
    logError("TintColorFade on '" + object().path() + "': no renderer to fade");
    done_ = true;
    return;
  }
  renderer_ = r->refAs<MeshRenderer>();
  startAlpha_ = r->material().getColor(Material::kMainColor).a;
  startTime_ = engine().gameTime();
}

void TintColorFade::setTintAlpha(float a) {
  MeshRenderer* r = renderer_.get();
  if (!r) return;
  Color c = r->material().getColor(kTint);
  c.a = a;
  r->material().setColor(kTint, c);
}

void TintColorFade::onFrame() {
  if (done_) return;
  const double elapsed = engine().gameTime() - startTime_;
  if (elapsed < fadeDuration) {
    // With a starting alpha of 1 and a duration of 30, 15 seconds in gives 1 + (0 - 1) * 0.5 =
    // 0.5.
    setTintAlpha(startAlpha_ + (0 - startAlpha_) * static_cast<float>(elapsed / fadeDuration));
    if (auto* p = particles_.on(object())) p->stop();
    return;
  }
  // The last frame inside the duration still leaves a little alpha, so the end value is written
  // once here.
  setTintAlpha(0);
  done_ = true;
}

void ParticleAlphaControl::describe(TypeBuilder& t) {
  t.field("fadeDuration", &ParticleAlphaControl::fadeDuration)
      .field("parent_Checkpoint", &ParticleAlphaControl::parent_Checkpoint)
      .validate(+[](const ParticleAlphaControl& c) { checkDuration(c.fadeDuration); });
}

void ParticleAlphaControl::onStart() {
  ParticleSystem* p = getComponent<ParticleSystem>();
  if (!p) {
    logError("ParticleAlphaControl on '" + object().path() + "': no particle system");
    return;
  }
  particles_ = p->refAs<ParticleSystem>();
  initialAlpha_ = p->startColor.a;
}

void ParticleAlphaControl::onFrame() {
  ParticleSystem* p = particles_.get();
  SceneObject* checkpoint = parent_Checkpoint.get();
  if (!p || !checkpoint) return;
  if (!fading_) {
    const BoxCollider* box = checkpointBox_.on(*checkpoint);
    // A checkpoint without a box never starts the fade.
    if (!box || box->enabled()) return;
    fading_ = true;
    fadeStart_ = engine().gameTime();
  }
  p->stop();
  const float t =
      std::clamp(static_cast<float>((engine().gameTime() - fadeStart_) / fadeDuration), 0.0f, 1.0f);
  const float alpha = initialAlpha_ + (0 - initialAlpha_) * t;
  p->startColor.a = alpha;
  // From alpha 1 over 0.6 seconds, 0.1 is reached at t = 0.9, about 0.54 seconds in. Clearing
  // fading_ makes a later fade take a new start time.
  if (alpha <= kHideAlpha) {
    fading_ = false;
    checkpoint->setActive(false);
  }
}

GW_COMPONENT(TintColorFade);
GW_COMPONENT(ParticleAlphaControl);

}  // namespace gw

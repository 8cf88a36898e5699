/*
 * Steps through lists one entry at a time, keeping the position in a member that outlives each
 * call. One component watches a collider's enabled state per frame and starts a timed routine when
 * it goes off; the other advances only when its operation is called. The two share nothing.
 */
#include "vehicles/particle_sequences.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "platform/random.h"

namespace gw {

void ParticleController::describe(TypeBuilder& t) {
  t.field("ali_particles", &ParticleController::ali_particles).field("i", &ParticleController::i);
}

void ParticleController::onStart() {
  BoxCollider* box = getComponent<BoxCollider>();
  if (!box) {
    logError("ParticleController on '" + object().path() + "': the box collider is missing");
    setEnabled(false);
    return;
  }
  collider_ = box->refAs<BoxCollider>();
}

void ParticleController::onFrame() {
  BoxCollider* box = collider_.get();
  // lastEnabled_ starts true, so a collider that is already off at the first frame counts as a
  // switch-off too.
  if (!box || box->enabled() == lastEnabled_) return;
  lastEnabled_ = box->enabled();
  if (!lastEnabled_) startRoutine(switchOff());
}

Routine ParticleController::switchOff() {
  while (i < static_cast<int>(ali_particles.size())) {
    co_await waitSeconds(kStep);
    // An object that is gone is passed over but still takes its 0.2 seconds: five entries take
    // about one second in all.
    if (SceneObject* o = ali_particles[static_cast<size_t>(i)].get()) o->setActive(false);
    ++i;
  }
}

void ColorChangingParticle::describe(TypeBuilder& t) {
  t.field("colorSequence", &ColorChangingParticle::colorSequence)
      .field("currentIndex", &ColorChangingParticle::currentIndex)
      .op("PlayParticleWithColorChange", &ColorChangingParticle::PlayParticleWithColorChange);
}

void ColorChangingParticle::onCreate() {
  if (ParticleSystem* p = getComponent<ParticleSystem>()) particles_ = p->refAs<ParticleSystem>();
  colorSequence.push_back({1, 0, 0, 1});
  colorSequence.push_back({0, 0, 1, 1});
  colorSequence.push_back({0, 1, 0, 1});
  const int n = static_cast<int>(colorSequence.size());
  // Each place p swaps with a random one from p on; the draw must leave n out, as it is past the
  // end.
  for (int p = 0; p < n; ++p)
    std::swap(colorSequence[static_cast<size_t>(p)],
              colorSequence[static_cast<size_t>(random::range(p, n))]);
}

void ColorChangingParticle::PlayParticleWithColorChange() {
  if (colorSequence.empty()) {
    logLine("warning: Color sequence is empty. Add colors to the sequence.");
    return;
  }
  if (currentIndex < 0 || currentIndex >= static_cast<int>(colorSequence.size())) currentIndex = 0;
  ParticleSystem* p = particles_.get();
  // Returning before the index moves on keeps this colour for the next call.
  if (!p) {
    logLine("ColorChangingParticle on '" + object().path() + "': no particle system; skipped");
    return;
  }
  p->setStartColor(colorSequence[static_cast<size_t>(currentIndex)]);
  p->play();
  currentIndex = (currentIndex + 1) % static_cast<int>(colorSequence.size());
}

GW_COMPONENT(ParticleController);
GW_COMPONENT(ColorChangingParticle);

}  // namespace gw

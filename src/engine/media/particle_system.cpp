/*
 * Keeps the playing state and clock of a particle emitter. Activation may start it, onFrame()
 * advances the clock and ends a timed run, and deactivation stops it.
 */
#include "engine/media/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace gw {
namespace {
void checkParticles(const ParticleSystem& p) {
  if (!(p.rate >= 0)) throw FieldError("rate must not be negative");
  if (!(p.lifetime > 0)) throw FieldError("lifetime must be above 0");
  if (!(p.duration >= 0)) throw FieldError("duration must not be negative");
}
}  // namespace

void ParticleSystem::describe(TypeBuilder& t) {
  t.field("startColor", &ParticleSystem::startColor)
      .field("playOnStart", &ParticleSystem::playOnStart)
      .field("rate", &ParticleSystem::rate)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("duration", &ParticleSystem::duration)
      .field("playing", &ParticleSystem::playing_)
      .op("Play", &ParticleSystem::play)
      .op("Stop", &ParticleSystem::stop)
      .validate(&checkParticles);
}

void ParticleSystem::play() {
  // Calling this while already playing starts the run over from zero.
  playing_ = true;
  playTime_ = 0;
}

void ParticleSystem::stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const { return playing_ && isActiveAndEnabled(); }

void ParticleSystem::onActivate() {
  // Runs at each activation, so an emitter switched off and on again begins afresh.
  if (playOnStart) play();
}

void ParticleSystem::onDeactivate() { playing_ = false; }

void ParticleSystem::onFrame() {
  if (!playing_) return;
  playTime_ += float(engine().deltaTime());
  // Tested after the frame's time is added: with duration 0.5 and frames of 0.2 seconds, the third
  // frame ends it at 0.6.
  if (duration > 0 && playTime_ >= duration) playing_ = false;
}

GW_COMPONENT(ParticleSystem);

}  // namespace gw

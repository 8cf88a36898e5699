/*
 * Turns the vehicle's physics state into a stored 1 or 0 each frame, and records checkpoint
 * contacts. onStart takes a reference to the rigid body on the same object, and onFrame reads its
 * speeds through it. The contact handler works apart from both and needs no body reference.
 */
#include "vehicles/motion_watch.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/media/audio_source.h"
#include "engine/media/effect_sources.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "store/keys.h"
#include "vehicles/effect_sounds.h"

namespace gw {

void player::describe(TypeBuilder&) {}

void player::onStart() {
  if (RigidBody* b = getComponent<RigidBody>())
    body_ = b->refAs<RigidBody>();
  else
    logError("player on '" + object().path() + "': no rigid body; the vehicle reads as resting");
}

void player::onFrame() {
  const RigidBody* b = body_.get();
  // Both speeds must be under the threshold: a vehicle turning on the spot at 0.5 rad/s still
  // counts as moving.
  const bool resting = !b || (b->velocity().length() < kRestThreshold &&
                              b->angularVelocity().length() < kRestThreshold);
  moving_.set(store::Check_Race, b && !b->isSleeping() && !resting ? 1 : 0);
}

void player::onTriggerEnter(Collider& other) {
  SceneObject& checkpoint = other.object();
  if (!checkpoint.compareTag("CheckPoint")) return;
  store::CHECK_POINT_COMPLETED.set(1);
  // Off after the first contact: a checkpoint counts once.
  if (BoxCollider* box = checkpoint.getComponent<BoxCollider>()) box->setEnabled(false);
  if (AudioSource* s = EffectSources::source(effect_sounds::kCheckpoint).get())
    s->play();
  else
    logLine("player: no checkpoint sound to play; skipped");
}

GW_COMPONENT(player);

}  // namespace gw

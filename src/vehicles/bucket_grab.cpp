/*
 * Carries loose bodies in an excavator bucket. The trigger callback takes a body in while the pose
 * is low and stores it with its old parent in held_; the frame callback empties held_ once the
 * pose passes releaseAbove. With the defaults, poses from 0.3 to 0.5 neither grab nor drop.
 */
#include "vehicles/bucket_grab.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "vehicles/joint_controllers.h"

namespace gw {

void BucketGrab::describe(TypeBuilder& t) {
  t.field("bucket", &BucketGrab::bucket)
      .field("grabTag", &BucketGrab::grabTag)
      .field("openBelow", &BucketGrab::openBelow)
      .field("releaseAbove", &BucketGrab::releaseAbove);
}

void BucketGrab::onTriggerEnter(Collider& other) {
  ExcavatorBucket* b = bucket.get();
  if (!b || b->pose() >= openBelow) return;
  RigidBody* body = other.attachedBody();
  // Held bodies are kinematic, so this also keeps one from entering held_ twice.
  if (!body || body->isKinematic()) return;
  SceneObject& o = body->object();
  if (!o.compareTag(grabTag)) return;
  SceneObject* parent = o.parent();
  body->setKinematic(true);
  // It settles into the bucket: its collider's centre on the grab volume's.
  const Vec3 offset = other.object().transformPoint(other.center) - o.position();
  // Subtracting the offset puts the collider's centre, not the body's origin, on the grab centre.
  o.setPosition(object().transformPoint(grabCentre()) - offset);
  o.setParent(&object(), true);
  held_.push_back({o.ref(), parent ? parent->ref() : ObjectRef()});
}

Vec3 BucketGrab::grabCentre() const {
  auto* box = object().getComponent<Collider>();
  // Without a collider the grab centre is the object's own origin.
  return box ? box->center : Vec3{};
}

void BucketGrab::onFrame() {
  if (held_.empty()) return;
  ExcavatorBucket* b = bucket.get();
  if (!b || b->pose() <= releaseAbove) return;
  for (Held& h : held_) {
    SceneObject* o = h.body.get();
    if (!o) continue;  // gone while carried
    o->setParent(h.formerParent.get(), true);
    if (auto* body = o->getComponent<RigidBody>()) {
      body->setKinematic(false);
      body->wakeUp();
    }
  }
  held_.clear();
}

GW_COMPONENT(BucketGrab);

}  // namespace gw

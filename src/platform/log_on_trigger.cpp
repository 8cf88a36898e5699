#include "platform/log_on_trigger.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace gw {

void LogOnTrigger::describe(TypeBuilder& t) {
  t.field("message", &LogOnTrigger::message)
      .field("tag", &LogOnTrigger::tag)
      .field("count", &LogOnTrigger::count);
}

void LogOnTrigger::onTriggerEnter(Collider& other) {
  // A vehicle's collider may sit on a child part; its tag is on the body's object.
  SceneObject* who = &other.object();
  if (RigidBody* b = other.attachedBody()) who = &b->object();
  if (!tag.empty() && !who->compareTag(tag) && !other.object().compareTag(tag)) return;
  ++count;
  logLine(message + ": " + who->name());
}

GW_COMPONENT(LogOnTrigger);

}  // namespace gw

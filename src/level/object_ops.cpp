/*
 * Turns handles and raw pointers into scene object calls that log and skip when the target is
 * absent. The handle overloads resolve the object and its log name, and for bodies and colliders
 * pass both to the raw-pointer overloads that do the work. List calls go through at, which does
 * the bounds and empty checks for them. No state is kept between calls.
 */
#include "level/object_ops.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace gw::ops {
namespace {
void missing(std::string_view what, std::string_view doing) {
  logLine(std::string(what) + ": no object to " + std::string(doing) + "; skipped");
}
}  // namespace

void setActive(const ObjectRef& o, bool active, std::string_view unnamed) {
  if (SceneObject* obj = o.get()) {
    obj->setActive(active);
    return;
  }
  missing(nameOf(o, unnamed), active ? "show" : "hide");
}

SceneObject* at(const ObjectRefs& list, int i, std::string_view unnamed) {
  const std::string_view what = nameOf(list, unnamed);
  // Valid indexes run from 0 to size - 1: with three entries, i = 3 logs "no entry 3 (list has 3)"
  // and gives null.
  if (i < 0 || static_cast<size_t>(i) >= list.size()) {
    logLine(std::string(what) + ": no entry " + std::to_string(i) + " (list has " +
            std::to_string(list.size()) + ")");
    return nullptr;
  }
  SceneObject* o = list[static_cast<size_t>(i)].get();
  if (!o) logLine(std::string(what) + "[" + std::to_string(i) + "] is empty");
  return o;
}

void setActive(const ObjectRefs& list, size_t i, bool active, std::string_view unnamed) {
  // No else branch is needed, because at has already logged the reason for a null.
  if (SceneObject* o = at(list, static_cast<int>(i), unnamed)) o->setActive(active);
}

void setAllActive(const ObjectRefs& list, bool active, std::string_view unnamed) {
  for (size_t i = 0; i < list.size(); ++i) setActive(list, i, active, unnamed);
}

bool isActive(const ObjectRef& o) {
  // An empty handle reads as inactive and, unlike the other calls here, logs nothing, so polling
  // it every frame does not fill the log.
  SceneObject* obj = o.get();
  return obj && obj->activeSelf();
}

void destroy(const ObjectRef& o, std::string_view unnamed) {
  if (SceneObject* obj = o.get()) {
    obj->destroy();
    return;
  }
  missing(nameOf(o, unnamed), "destroy");
}

void setKinematic(SceneObject* o, bool kinematic, std::string_view what) {
  // A missing object and an object without a body both end as a null body and share one log line.
  RigidBody* body = o ? o->getComponent<RigidBody>() : nullptr;
  if (!body) {
    logLine(std::string(what) + ": no rigid body to make " + (kinematic ? "kinematic" : "dynamic") +
            "; skipped");
    return;
  }
  body->setKinematic(kinematic);
}

void setKinematic(const ObjectRef& o, bool kinematic, std::string_view unnamed) {
  setKinematic(o.get(), kinematic, nameOf(o, unnamed));
}

void setColliderEnabled(SceneObject* o, bool enabled, std::string_view what) {
  // Destroyed colliders are passed over and do not count as found, so an object holding only those
  // is logged like one with no collider at all.
  bool any = false;
  if (o)
    for (auto& c : o->components())
      if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->destroyed()) {
        col->setEnabled(enabled);
        any = true;
      }
  if (!any)
    logLine(std::string(what) + ": no collider to " + (enabled ? "enable" : "disable") +
            "; skipped");
}

void setColliderEnabled(const ObjectRef& o, bool enabled, std::string_view unnamed) {
  setColliderEnabled(o.get(), enabled, nameOf(o, unnamed));
}

void placeAt(SceneObject* o, const Pose& pose, std::string_view what) {
  if (!o) {
    missing(what, "place");
    return;
  }
  o->setPosition(pose.position);
  o->setRotation(pose.rotation);
}

}  // namespace gw::ops

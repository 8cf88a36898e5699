#pragma once
// Safe operations on scene objects reached through handles that may be empty (a target that
// was never set in the scene data, or was destroyed). An empty handle is a logged no-op; the
// log names the handle's field ("GameManager.RaceBtn"), which the handle knows itself. Raw
// objects have no field, so their calls say what they are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace gw {

class SceneObject;
class Text;
class AudioSource;
class Camera;

namespace ops {

// The handle's field name for a log line; `fallback` for a handle that is no field.
template <class H>
std::string_view nameOf(const H& handle, std::string_view fallback) {
  return handle.name().empty() ? fallback : handle.name();
}

// Activates or deactivates the object.
void setActive(const ObjectRef& o, bool active);
// Entry i of a list; out of range or empty is logged.
void setActive(const ObjectRefs& list, size_t i, bool active);
// Every entry of a list.
void setAllActive(const ObjectRefs& list, bool active);
// Entry i of a list, or nullptr (logged) when out of range or empty.
SceneObject* at(const ObjectRefs& list, int i);
// Whether the object exists and its own active flag is set.
bool isActive(const ObjectRef& o);
// Destroys the object if it is still there.
void destroy(const ObjectRef& o);

// The rigid body on the object: kinematic or not. No body is logged.
void setKinematic(SceneObject* o, bool kinematic, std::string_view what = "object");
void setKinematic(const ObjectRef& o, bool kinematic);
// Every collider on the object: enabled or not. No collider is logged.
void setColliderEnabled(SceneObject* o, bool enabled, std::string_view what = "object");
void setColliderEnabled(const ObjectRef& o, bool enabled);

// Sets world position, then rotation, to the pose's.
void placeAt(SceneObject* o, const Pose& pose, std::string_view what = "object");

// UI and media through handles: a text's string, an audio source's enabled flag and playing,
// a camera's object shown or hidden.
void setText(const Ref<Text>& t, std::string text);
void setEnabled(const Ref<AudioSource>& s, bool enabled);
void play(const Ref<AudioSource>& s);
void setActive(const Ref<Camera>& c, bool active);

}  // namespace ops
}  // namespace gw

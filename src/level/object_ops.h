#pragma once
// Safe operations on scene objects reached through handles that may be empty (a target that
// was never set in the scene data, or was destroyed). An empty handle is a logged no-op.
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

// Activates or deactivates the object. `what` names the field in the log line.
void setActive(const ObjectRef& o, bool active, std::string_view what = "object");
// Entry i of a list; out of range or empty is logged.
void setActive(const std::vector<ObjectRef>& list, size_t i, bool active,
               std::string_view what = "list");
// Every entry of a list.
void setAllActive(const std::vector<ObjectRef>& list, bool active, std::string_view what = "list");
// Entry i of a list, or nullptr (logged) when out of range or empty.
SceneObject* at(const std::vector<ObjectRef>& list, int i, std::string_view what = "list");
// Whether the object exists and its own active flag is set.
bool isActive(const ObjectRef& o);
// Destroys the object if it is still there.
void destroy(const ObjectRef& o, std::string_view what = "object");

// The rigid body on the object: kinematic or not. No body is logged.
void setKinematic(SceneObject* o, bool kinematic, std::string_view what = "object");
void setKinematic(const ObjectRef& o, bool kinematic, std::string_view what = "object");
// Every collider on the object: enabled or not. No collider is logged.
void setColliderEnabled(SceneObject* o, bool enabled, std::string_view what = "object");
void setColliderEnabled(const ObjectRef& o, bool enabled, std::string_view what = "object");

// Sets world position, then rotation, to the pose's.
void placeAt(SceneObject* o, const Pose& pose, std::string_view what = "object");

// UI and media through handles: a text's string, an audio source's enabled flag and playing,
// a camera's object shown or hidden.
void setText(const Ref<Text>& t, std::string text, std::string_view what = "text");
void setEnabled(const Ref<AudioSource>& s, bool enabled, std::string_view what = "audio source");
void play(const Ref<AudioSource>& s, std::string_view what = "audio source");
void setActive(const Ref<Camera>& c, bool active, std::string_view what = "camera");

}  // namespace ops
}  // namespace gw
